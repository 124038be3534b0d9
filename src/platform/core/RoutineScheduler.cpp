#include "platform/core/RoutineScheduler.h"

#include <iterator>
#include <utility>

namespace zindelo {

namespace {
// Frame time is summed from steps; a wait of exactly N steps must still end on step N.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  frameWaits_.clear();
  endOfFrameWaits_.clear();
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  auto frame = routine.release();
  if (!frame) return {};
  auto state = std::make_shared<RoutineState>();
  state->frame = frame;
  state->scheduler = this;
  state->owner = owner;
  frame.promise().state = state;
  resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& routine) {
  if (routine->done || routine->stopped) return;
  routine->stopped = true;
  for (auto& waiter : std::exchange(routine->waiters, {})) {
    frameWaits_.push_back({std::move(waiter), time_.frame, 0, {}});
  }
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& routine) {
  if (routine->done || routine->stopped) return;
  auto keepAlive = routine;  // the routine may stop itself and drop its owner's reference
  keepAlive->frame.resume();
}

void RoutineScheduler::resumeFrameWaits() {
  auto waits = std::exchange(frameWaits_, {});
  std::vector<FrameWait> stillWaiting;
  for (auto& wait : waits) {
    if (wait.routine->done || wait.routine->stopped) continue;
    bool ready = time_.frame > wait.fromFrame && time_.time + kTimeTolerance >= wait.resumeAt &&
                 (!wait.condition || wait.condition());
    if (ready) {
      resume(wait.routine);
    } else {
      stillWaiting.push_back(std::move(wait));
    }
  }
  // Waits begun while resuming come after the older ones.
  stillWaiting.insert(stillWaiting.end(), std::make_move_iterator(frameWaits_.begin()),
                      std::make_move_iterator(frameWaits_.end()));
  frameWaits_ = std::move(stillWaiting);
}

void RoutineScheduler::resumeEndOfFrame() {
  // A routine that waits for the end of the frame again gets the next frame's.
  auto waits = std::exchange(endOfFrameWaits_, {});
  for (auto& routine : waits) resume(routine);
}

void RoutineScheduler::waitNextFrame(std::shared_ptr<RoutineState> routine) {
  frameWaits_.push_back({std::move(routine), time_.frame, 0, {}});
}

void RoutineScheduler::waitEndOfFrame(std::shared_ptr<RoutineState> routine) {
  endOfFrameWaits_.push_back(std::move(routine));
}

void RoutineScheduler::waitSeconds(std::shared_ptr<RoutineState> routine, double seconds) {
  frameWaits_.push_back({std::move(routine), time_.frame, time_.time + seconds, {}});
}

void RoutineScheduler::waitUntil(std::shared_ptr<RoutineState> routine,
                                 std::function<bool()> condition) {
  frameWaits_.push_back({std::move(routine), time_.frame, 0, std::move(condition)});
}

}  // namespace zindelo
