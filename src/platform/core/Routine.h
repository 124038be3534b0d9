#pragma once
// Stepped routines: C++20 coroutines started by a component and owned by it.
// Starting one runs it at once up to its first wait; the frame loop resumes
// it after the wait. Waits: NextFrame, EndOfFrame, WaitSeconds, WaitUntil
// (a load's done flag, for one), another routine (its RoutineHandle, or a
// Routine awaited directly, which starts it under the same owner).
//
//   Routine Loader::run() {
//     co_await WaitSeconds{1.0};
//     co_await owner().startRoutine(extract("a.dat"));
//   }

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zindelo {

class Component;
class RoutineScheduler;

struct RoutineState {
  std::coroutine_handle<> frame;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  bool done = false;
  bool stopped = false;
  std::vector<std::shared_ptr<RoutineState>> waiters;  // routines waiting for this one

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState();
};

class Routine {
 public:
  struct promise_type {
    std::weak_ptr<RoutineState> state;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalWait {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> frame) noexcept;
      void await_resume() noexcept {}
    };
    FinalWait final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over to the scheduler that starts it.
  std::coroutine_handle<promise_type> release() { return std::exchange(frame_, nullptr); }

  // Awaiting a routine directly starts it under the awaiting routine's owner.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
  std::coroutine_handle<promise_type> frame_;
};

using RoutineFrame = std::coroutine_handle<Routine::promise_type>;

// A started routine, as seen by whoever started it. Empty handles count as done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool done() const { return !state_ || state_->done || state_->stopped; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  bool await_ready() const { return done(); }
  void await_suspend(RoutineFrame waiting) const;
  void await_resume() const {}

 private:
  std::shared_ptr<RoutineState> state_;
};

struct Routine::Awaiter {
  Routine routine;
  RoutineHandle started;
  bool await_ready() { return false; }
  bool await_suspend(RoutineFrame waiting);
  void await_resume() {}
};

inline Routine::Awaiter Routine::operator co_await() && {
  return Awaiter{std::move(*this), {}};
}

struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(RoutineFrame waiting) const;
  void await_resume() const {}
};

// Resumes after the frame's ticks, tweens, rendering and GUI passes, when the
// finished screen can be read.
struct EndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(RoutineFrame waiting) const;
  void await_resume() const {}
};

// Frame time, not wall time: resumes in the first frame at least this late.
struct WaitSeconds {
  double seconds;
  bool await_ready() const { return false; }
  void await_suspend(RoutineFrame waiting) const;
  void await_resume() const {}
};

// Polled once per frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(RoutineFrame waiting) const;
  void await_resume() const {}
};

}  // namespace zindelo
