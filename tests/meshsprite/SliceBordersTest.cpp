// Border strips as fractions of the texture, shared by both sliced builders.

#include "meshsprite/SliceBorders.h"

#include <gtest/gtest.h>

#include <limits>

#include "meshsprite/MeshSpriteTestSupport.h"

namespace zindelo {
namespace {

using testutil::borders;

// Horizontal borders divide by 64 and vertical ones by 32, so 8 and 4 pixels both give 0.125.
// Power-of-two sizes keep the results exact.
TEST(SliceBordersTest, FractionsOfTheTextureWidthAndHeight) {
  const SliceBorders b = borders(64, 32, 8, 16, 4, 12);
  EXPECT_EQ(b.left, 0.125f);
  EXPECT_EQ(b.right, 0.25f);
  EXPECT_EQ(b.middleWidth, 0.625f);
  EXPECT_EQ(b.top, 0.125f);
  EXPECT_EQ(b.bottom, 0.375f);
  EXPECT_EQ(b.middleHeight, 0.5f);
}

TEST(SliceBordersTest, BordersPastTheTextureLeaveANegativeMiddleWithoutOverflow) {
  // Adding two of these as int would overflow.
  const int big = std::numeric_limits<int>::max();
  const SliceBorders b = borders(64, 64, big, big, 48, 48);
  EXPECT_LT(b.middleWidth, 0.0f);
  // 48 of 64 is 0.75 on each side, and 1 - 0.75 - 0.75 is -0.5, kept without clamping to zero.
  EXPECT_EQ(b.middleHeight, -0.5f);
}

}  // namespace
}  // namespace zindelo
