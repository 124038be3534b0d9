#pragma once
// Fixed steps, for the headless host and tests: runs are repeatable.

#include "platform/core/Clock.h"

namespace zindelo {

class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(double framesPerSecond = 60.0);
  double nextFrameDelta() override { return step_; }
  bool simulated() const override { return true; }
  double step() const { return step_; }

 private:
  double step_;
};

}  // namespace zindelo
