#pragma once
// Wall-clock steps for the window host. A long stall (a breakpoint, a
// suspended laptop) counts as at most kMaxStep, so tweens do not jump.

#include <chrono>
#include <optional>

#include "platform/core/Clock.h"

namespace zindelo {

class RealClock : public Clock {
 public:
  double nextFrameDelta() override;
  static constexpr double kMaxStep = 0.1;

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace zindelo
