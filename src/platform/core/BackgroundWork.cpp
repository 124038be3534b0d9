/*
 * Counts running work through move-only tokens: begin adds one, and the token's end subtracts it
 * and wakes waitIdle.
 */
#include "platform/core/BackgroundWork.h"

#include <sched.h>

#include <utility>

namespace zindelo {

BackgroundWork::Token& BackgroundWork::Token::operator=(Token&& other) noexcept {
  if (this != &other) {
    if (work_) work_->end();
    // Emptying the source keeps each begin matched by one end.
    work_ = std::exchange(other.work_, nullptr);
  }
  return *this;
}

BackgroundWork::Token::~Token() {
  if (work_) work_->end();
}

BackgroundWork::Token BackgroundWork::begin() {
  std::lock_guard lock(mutex_);
  ++running_;
  return Token(this);
}

bool BackgroundWork::idle() const {
  std::lock_guard lock(mutex_);
  return running_ == 0;
}

void BackgroundWork::waitIdle() {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return running_ == 0; });
}

void BackgroundWork::yieldWorkerThread(const BackgroundWork* work) {
  // A null work counts as not awaited, so the thread yields.
  if (work && work->awaited()) return;
  sched_param idle{};
  sched_setscheduler(0, SCHED_IDLE, &idle);
}

void BackgroundWork::end() {
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  // Notified after unlocking, so a woken waiter need not block on the mutex.
  ended_.notify_all();
}

}  // namespace zindelo
