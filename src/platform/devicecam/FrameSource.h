#pragma once
// What a feed plays: the backend's side of one open camera. A source puts
// frames and failures into the feed's mailbox, from any thread.

#include <string>

#include "platform/core/FrameTime.h"

namespace zindelo {

class FrameMailbox;

class FrameSource {
 public:
  virtual ~FrameSource();

  // Begins delivering into `mailbox`; false, with the reason, when the camera cannot be opened.
  virtual bool start(FrameMailbox& mailbox, std::string& reason) = 0;
  // Stops delivering; nothing touches the mailbox after it returns. Harmless when stopped.
  virtual void stop() = 0;
  // At the start of every frame on the main thread while started (after start() succeeded).
  virtual void poll(const FrameTime& time);
};

}  // namespace zindelo
