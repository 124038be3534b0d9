/*
 * Moves pictures between the decoding thread and the main thread by swapping them under one lock,
 * with a flag for whether the ready one is new.
 */
#include "platform/devicecam/FrameMailbox.h"

#include <utility>

namespace zindelo {

void FrameMailbox::publish() {
  std::lock_guard lock(mutex_);
  // A ready picture nobody took returns to the producer to be overwritten, which is how stale
  // frames are dropped.
  std::swap(back_, ready_);
  fresh_ = true;
  ++published_;
}

void FrameMailbox::fail(std::string reason) {
  std::lock_guard lock(mutex_);
  if (!failure_) failure_ = std::move(reason);
}

bool FrameMailbox::take(Image& shown) {
  std::lock_guard lock(mutex_);
  if (!fresh_) return false;
  std::swap(ready_, shown);
  fresh_ = false;
  return true;
}

std::optional<std::string> FrameMailbox::takeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

std::uint64_t FrameMailbox::published() const {
  std::lock_guard lock(mutex_);
  return published_;
}

void FrameMailbox::reset() {
  std::lock_guard lock(mutex_);
  fresh_ = false;
  failure_.reset();
}

}  // namespace zindelo
