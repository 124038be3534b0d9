#pragma once
// Drives the stepped routines of one engine: starts them, keeps the waiting
// ones and resumes them in the frame phases the engine calls.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/core/Routine.h"

namespace zindelo {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait.
  RoutineHandle start(Routine routine, Component* owner);
  // Ends a routine where it waits; routines waiting for it go on next frame.
  void stop(const std::shared_ptr<RoutineState>& routine);

  void resumeFrameWaits();  // next frame, seconds, conditions
  void resumeEndOfFrame();

  void waitNextFrame(std::shared_ptr<RoutineState> routine);
  void waitEndOfFrame(std::shared_ptr<RoutineState> routine);
  void waitSeconds(std::shared_ptr<RoutineState> routine, double seconds);
  void waitUntil(std::shared_ptr<RoutineState> routine, std::function<bool()> condition);

  void resume(const std::shared_ptr<RoutineState>& routine);
  std::size_t waitingCount() const { return frameWaits_.size() + endOfFrameWaits_.size(); }

 private:
  struct FrameWait {
    std::shared_ptr<RoutineState> routine;
    std::uint64_t fromFrame;  // resumable only in a later frame
    double resumeAt;
    std::function<bool()> condition;
  };

  const FrameTime& time_;
  std::vector<FrameWait> frameWaits_;
  std::vector<std::shared_ptr<RoutineState>> endOfFrameWaits_;
};

}  // namespace zindelo
