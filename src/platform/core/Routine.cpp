#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace zindelo {

namespace {
std::shared_ptr<RoutineState> stateOf(RoutineFrame frame) {
  return frame.promise().state.lock();
}
}  // namespace

RoutineState::~RoutineState() {
  if (frame) frame.destroy();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = std::exchange(other.frame_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();  // never started
}

void Routine::promise_type::FinalWait::await_suspend(RoutineFrame frame) noexcept {
  // Held here so the frame outlives the waiters' resumption even if they drop it.
  auto state = stateOf(frame);
  if (!state) return;
  state->done = true;
  auto waiters = std::exchange(state->waiters, {});
  for (auto& waiter : waiters) state->scheduler->resume(waiter);
}

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; whoever waits for it goes on, as after a failed load.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Routine ended by an error: ") + e.what());
  } catch (...) {
    Log::error("Routine ended by an unknown error");
  }
}

void RoutineHandle::await_suspend(RoutineFrame waiting) const {
  state_->waiters.push_back(stateOf(waiting));
}

bool Routine::Awaiter::await_suspend(RoutineFrame waiting) {
  auto self = stateOf(waiting);
  // Started through the owner, so that its stop, deactivation or removal ends this one too.
  started = self->owner ? self->owner->startRoutine(std::move(routine))
                        : self->scheduler->start(std::move(routine), nullptr);
  if (started.done()) return false;
  started.state()->waiters.push_back(std::move(self));
  return true;
}

void NextFrame::await_suspend(RoutineFrame waiting) const {
  auto state = stateOf(waiting);
  state->scheduler->waitNextFrame(state);
}

void EndOfFrame::await_suspend(RoutineFrame waiting) const {
  auto state = stateOf(waiting);
  state->scheduler->waitEndOfFrame(state);
}

void WaitSeconds::await_suspend(RoutineFrame waiting) const {
  auto state = stateOf(waiting);
  state->scheduler->waitSeconds(state, seconds);
}

void WaitUntil::await_suspend(RoutineFrame waiting) const {
  auto state = stateOf(waiting);
  state->scheduler->waitUntil(state, condition);
}

}  // namespace zindelo
