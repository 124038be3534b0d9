/*
 * Checks the matcher on drawn stills: each shipped target is placed on a background at a known
 * pose, and the name and position found are held against that pose. Backgrounds alone must give no
 * match, and two targets in one picture must both be found.
 */
#include "platform/ar/TargetMatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/ar/ArTestPictures.h"

namespace zindelo {
namespace {

struct StillCase {
  const char* label;
  std::size_t target;
  testutil::StillPose pose;
};

class TargetMatcherStillTest : public testing::TestWithParam<StillCase> {};

TEST_P(TargetMatcherStillTest, FindsTheTargetWithItsNameAtAPlausibleDistance) {
  const auto targets = testutil::shippedTargets();
  ASSERT_EQ(targets.size(), 2u);
  const auto& c = GetParam();
  GreyImage still = testutil::photoBackground(480, 640, 7);
  testutil::placeTarget(still, targets[c.target], c.pose);

  TargetMatcher matcher(targets);
  const auto found = matcher.match(still);

  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, targets[c.target].name);
  const double distance = glm::length(found[0].position);
  // The pose's distance runs along the viewing axis, so the straight line to the target also takes
  // in the offset: 0.5 with (-0.08, -0.05) gives about 0.509, and the tolerance is then about
  // 0.051.
  const double expected = std::hypot(c.pose.distance, c.pose.offset.x, c.pose.offset.y);
  EXPECT_NEAR(distance, expected, 0.1 * expected);
  // In front of the camera (which looks down -z), on the side it was placed.
  EXPECT_LT(found[0].position.z, 0);
  // A target placed in the centre has no side to check, so a zero offset skips its axis.
  if (c.pose.offset.x != 0) EXPECT_EQ(found[0].position.x > 0, c.pose.offset.x > 0);
  // Vertical signs are opposite: an offset of -0.05 must give a position with y not below 0.
  if (c.pose.offset.y != 0) EXPECT_EQ(found[0].position.y<0, c.pose.offset.y> 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stills, TargetMatcherStillTest,
    testing::Values(StillCase{"ps1_facing", 0, {0.35, 0, 0, {0, 0}}},
                    StillCase{"pa2_facing", 1, {0.35, 0, 0, {0, 0}}},
                    StillCase{"ps1_turned_far_left", 0, {0.5, 30, 15, {-0.08, -0.05}}},
                    StillCase{"pa2_tilted_near_right", 1, {0.3, -20, -30, {0.03, 0.04}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TargetMatcherTest, FindsNothingInAPictureWithoutTargets) {
  TargetMatcher matcher(testutil::shippedTargets());
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    EXPECT_TRUE(matcher.match(testutil::photoBackground(480, 640, seed)).empty()) << seed;
  }
}

TEST(TargetMatcherTest, FindsBothTargetsInOnePictureInDatasetOrder) {
  const auto targets = testutil::shippedTargets();
  GreyImage still = testutil::photoBackground(480, 640, 11);
  // Drawn in the reverse of dataset order, so the order of the results cannot come from the
  // drawing.
  testutil::placeTarget(still, targets[1], {0.5, 10, 0, {0, -0.11}});
  testutil::placeTarget(still, targets[0], {0.5, -10, 0, {0, 0.11}});

  const auto found = TargetMatcher(targets).match(still);

  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "ps1");
  EXPECT_EQ(found[1].name, "pa2");
}

}  // namespace
}  // namespace zindelo
