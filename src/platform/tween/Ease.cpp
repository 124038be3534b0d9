/*
 * Turns a fraction of time into a fraction of the way with one closed formula per curve.
 */
#include "platform/tween/Ease.h"

namespace zindelo {

namespace {
// Parabola arcs chosen by t. At t = 1 the last gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 =
// 0.015625 + 0.984375 = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float applyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::Linear:
      return t;
  }
  return t;
}

}  // namespace zindelo
