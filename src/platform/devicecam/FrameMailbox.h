#pragma once
// Hands camera frames from the thread that decodes them to the main thread.
// Three pictures take turns (being written, ready, shown), so nothing is
// allocated per frame and a slow main thread only ever sees the newest frame.
// A failure is reported the same way: the decoding side records it, the main
// thread acts on it.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace zindelo {

class FrameMailbox {
 public:
  // Producer side (one thread at a time): fill back(), then publish() it.
  Image& back() { return back_; }
  void publish();
  // The first reason is kept until taken.
  void fail(std::string reason);

  // Main thread: swaps the newest published frame into `shown`; false when there is none new.
  bool take(Image& shown);
  std::optional<std::string> takeFailure();
  // Frames published since creation.
  std::uint64_t published() const;
  // Drops a frame not yet taken and any failure; while no producer runs.
  void reset();

 private:
  mutable std::mutex mutex_;
  Image back_;
  Image ready_;
  bool fresh_ = false;
  std::uint64_t published_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace zindelo
