/*
 * Checks how an anchor picks a point of a rectangle, which alignment it implies and what fraction
 * that alignment stands for. The rectangle's y axis points up, so the upper anchors take max.y.
 */
#include "platform/text/TextAnchor.h"

#include <gtest/gtest.h>

#include <string>

namespace zindelo {
namespace {

TEST(TextAnchorTest, TheAnchorsPointOfARectangleIsExactlyOnItsEdges) {
  // In floats 0.7 + (1.9 - 0.7) is not 1.9.
  const glm::vec2 min{0.7f, 0.7f}, max{1.9f, 1.9f};
  // The middle is the mean of both edges, about (0.7 + 1.9) * 0.5 = 1.3 here.
  const float midX = (min.x + max.x) * 0.5f, midY = (min.y + max.y) * 0.5f;
  struct Case {
    TextAnchor anchor;
    glm::vec2 expected;
  };
  for (const Case& c :
       {Case{TextAnchor::UpperLeft, {min.x, max.y}}, Case{TextAnchor::UpperCenter, {midX, max.y}},
        Case{TextAnchor::UpperRight, {max.x, max.y}}, Case{TextAnchor::MiddleLeft, {min.x, midY}},
        Case{TextAnchor::MiddleCenter, {midX, midY}}, Case{TextAnchor::MiddleRight, {max.x, midY}},
        Case{TextAnchor::LowerLeft, {min.x, min.y}}, Case{TextAnchor::LowerCenter, {midX, min.y}},
        Case{TextAnchor::LowerRight, {max.x, min.y}}}) {
    // Compared exactly, without a tolerance, because a point computed from the size could miss the
    // edge by a rounding step.
    EXPECT_EQ(anchorPoint(c.anchor, min, max), c.expected)
        << enumEntries(TextAnchor{})[static_cast<std::size_t>(c.anchor)].first;
  }
}

TEST(TextAnchorTest, AnAnchorsColumnAlignsLinesAndAnAlignmentSaysHowFarAlong) {
  for (auto [name, anchor] : enumEntries(TextAnchor{})) {
    const std::string column(name);
    // The expected alignment is derived from the end of the anchor's name, so MiddleCenter gives
    // Center. Whatever ends in neither Left nor Center counts as Right.
    const TextAlignment expected = column.ends_with("Left")     ? TextAlignment::Left
                                   : column.ends_with("Center") ? TextAlignment::Center
                                                                : TextAlignment::Right;
    EXPECT_EQ(alignmentOf(anchor), expected) << name;
  }
  EXPECT_EQ(alignmentFraction(TextAlignment::Left), 0.0f);
  EXPECT_EQ(alignmentFraction(TextAlignment::Center), 0.5f);
  EXPECT_EQ(alignmentFraction(TextAlignment::Right), 1.0f);
}

}  // namespace
}  // namespace zindelo
