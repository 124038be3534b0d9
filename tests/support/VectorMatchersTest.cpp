/*
 * Pins down the text the glm printers produce and the limits at which the matchers accept or
 * refuse. The values sit close to each tolerance, so a change to a default or a comparison shows
 * up here.
 */
#include "support/VectorMatchers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zindelo {
namespace {

using ::testing::Not;
using testutil::QuatNear;
using testutil::SameRotation;
using testutil::VecNear;

TEST(VectorMatchersTest, VectorsPrintTheirComponents) {
  EXPECT_EQ(::testing::PrintToString(glm::vec2(1, 0.5f)), "(1, 0.5)");
  // The printer sets digits10 + 1 for float, which is seven significant digits.
  EXPECT_EQ(::testing::PrintToString(glm::vec3(1, -2, 1.0f / 3)), "(1, -2, 0.3333333)");
  EXPECT_EQ(::testing::PrintToString(glm::vec4(0, 1, 2, 3)), "(0, 1, 2, 3)");
  EXPECT_EQ(::testing::PrintToString(glm::ivec2(640, 480)), "(640, 480)");
  EXPECT_EQ(::testing::PrintToString(glm::quat(1, 0, 0, 0)), "quat(w 1, x 0, y 0, z 0)");
}

TEST(VectorMatchersTest, VecNearTakesEachComponentWithinTheTolerance) {
  EXPECT_THAT(glm::vec2(1, 2), VecNear(glm::vec2(1.00005f, 1.99995f)));
  // The difference is exactly 0.5, which floats hold exactly, so this shows that the bound itself
  // is accepted.
  EXPECT_THAT(glm::vec3(1, 2, 3), VecNear(glm::vec3(1.5f, 2, 3), 0.5f));
  EXPECT_THAT(glm::vec3(1, 2, 3), Not(VecNear(glm::vec3(1, 2, 3.001f))));
  EXPECT_THAT(glm::vec4(1, 2, 3, 4), Not(VecNear(glm::vec4(1, 2, 3, 5), 0.5f)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN minus NaN is NaN, and no comparison with it is true, so even the same NaN does not match.
  EXPECT_THAT(glm::vec2(nan, 0), Not(VecNear(glm::vec2(nan, 0))));
}

TEST(VectorMatchersTest, AFailureShowsTheExpectedVectorAndTheDifference) {
  const auto matcher = VecNear(glm::vec3(1, 2, 3), 0.01f);
  EXPECT_EQ(::testing::DescribeMatcher<glm::vec3>(matcher),
            "is within 0.01 of (1, 2, 3) in each component");
  ::testing::StringMatchResultListener listener;
  EXPECT_FALSE(::testing::ExplainMatchResult(matcher, glm::vec3(1, 2.5f, 3), &listener));
  EXPECT_EQ(listener.str(), "which differs by (0, 0.5, 0)");
}

TEST(VectorMatchersTest, QuaternionsMatchByComponentOrByRotation) {
  const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(0, 0, 1));
  EXPECT_THAT(turn, QuatNear(glm::quat(turn.w + 5e-5f, turn.x, turn.y, turn.z)));
  // Negating flips w from about 0.97 to -0.97, far apart by component though the rotation is the
  // same.
  EXPECT_THAT(-turn, Not(QuatNear(turn)));
  EXPECT_THAT(-turn, SameRotation(turn));
  // Turns 0.01 radians apart give a dot of cos(0.005), about 1 - 1.25e-5: just outside the default
  // 1e-5, but inside the 1e-4 of the next line.
  EXPECT_THAT(glm::angleAxis(0.51f, glm::vec3(0, 0, 1)), Not(SameRotation(turn)));
  EXPECT_THAT(glm::angleAxis(0.51f, glm::vec3(0, 0, 1)), SameRotation(turn, 1e-4f));
}

}  // namespace
}  // namespace zindelo
