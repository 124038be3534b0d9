/*
 * Measures steady-clock time between calls; the first returns 1/60 second, and long gaps are cut
 * to kMaxStep.
 */
#include "platform/core/RealClock.h"

#include <algorithm>

namespace zindelo {

double RealClock::nextFrameDelta() {
  auto now = std::chrono::steady_clock::now();
  double delta = last_ ? std::chrono::duration<double>(now - *last_).count() : 1.0 / 60.0;
  last_ = now;
  return std::clamp(delta, 0.0, kMaxStep);
}

}  // namespace zindelo
