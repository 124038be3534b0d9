/*
 * Runs a matching function on its own thread, fed through a one-picture slot. submit() fills the
 * slot and wakes run(), which empties it, matches and stores the result for latest(). One mutex
 * guards the slot, the result, the counters and the stop flag.
 */
#include "platform/ar/LatestPictureWorker.h"

#include <utility>

namespace zindelo {

LatestPictureWorker::LatestPictureWorker(Match match, BackgroundWork* work)
    : match_(std::move(match)), work_(work), thread_([this] { run(); }) {}

LatestPictureWorker::~LatestPictureWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void LatestPictureWorker::submit(GreyImage picture) {
  Pending next{std::move(picture), work_ ? work_->begin() : BackgroundWork::Token()};
  std::optional<Pending> replaced;
  {
    std::lock_guard lock(mutex_);
    if (pending_) ++dropped_;
    replaced = std::exchange(pending_, std::move(next));
  }
  wake_.notify_one();
  // The replaced picture's token ends here, outside the lock.
}

std::vector<ActiveTrackable> LatestPictureWorker::latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

std::uint64_t LatestPictureWorker::matched() const {
  std::lock_guard lock(mutex_);
  return matched_;
}

std::uint64_t LatestPictureWorker::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void LatestPictureWorker::run() {
  BackgroundWork::yieldWorkerThread(work_);
  for (;;) {
    Pending current;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || pending_; });
      // Stopping comes first, so a picture still waiting is discarded unmatched; one being matched
      // is finished before the destructor's join returns.
      if (stopping_) return;
      current = std::move(*pending_);
      pending_.reset();
    }
    // Matched without the lock, so submit() and latest() need not wait for it.
    auto found = match_(current.picture);
    {
      std::lock_guard lock(mutex_);
      latest_ = std::move(found);
      ++matched_;
    }
    // The token ends with `current`, after the result is there to take.
  }
}

}  // namespace zindelo
