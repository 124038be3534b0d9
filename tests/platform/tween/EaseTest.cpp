/*
 * Checks applyEase against worked values inside the curves and at both ends, with a small
 * tolerance for float rounding.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace zindelo {
namespace {

TEST(EaseTest, CurvesGiveKnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Out-quad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. The four bounce times fall in
  // the curve's four arcs, which meet near 0.364, 0.727 and 0.909; keep one in each.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.75f, 0.9375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.75f, 0.97265625f},
      {Ease::OutBounce, 0.95f, 0.98453125f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f)
        << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : {Ease::OutQuad, Ease::InOutQuad, Ease::OutBounce, Ease::Linear}) {
    EXPECT_NEAR(applyEase(ease, 0), 0, 1e-6f) << static_cast<int>(ease);
    EXPECT_NEAR(applyEase(ease, 1), 1, 1e-6f) << static_cast<int>(ease);
  }
}

}  // namespace
}  // namespace zindelo
