#pragma once
// What a feed plays: the backend's side of one open camera. A source puts
// frames and failures into the feed's mailbox, from any thread.

#include "platform/core/FrameTime.h"
#include "platform/core/Result.h"

namespace zindelo {

class FrameMailbox;

class FrameSource {
 public:
  virtual ~FrameSource();

  // Begins delivering into `mailbox`; fails with the reason when the camera cannot be opened.
  virtual Result<void> start(FrameMailbox& mailbox) = 0;
  // Stops delivering; nothing touches the mailbox after it returns. Harmless when stopped.
  virtual void stop() = 0;
  // At the start of every frame on the main thread while started (after start() succeeded).
  virtual void poll(const FrameTime& time);
};

}  // namespace zindelo
