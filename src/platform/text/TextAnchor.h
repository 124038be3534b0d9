#pragma once
// Where a text block sits against the point it is placed at, and how its
// lines line up with each other. Readable by name in scene files.

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace zindelo {

// The point of the text block placed at the origin: UpperLeft puts the
// block's top-left corner there, MiddleCenter its centre.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Lines shorter than the widest one are moved to its left edge, centre or right edge.
enum class TextAlignment { Left, Center, Right };

const std::vector<std::pair<const char*, TextAnchor>>& enumEntries(TextAnchor);
const std::vector<std::pair<const char*, TextAlignment>>& enumEntries(TextAlignment);

// The anchor's point of a rectangle (y up): exactly a corner, the middle of
// an edge, or the centre, so a text placed there lands on the rectangle's edge.
glm::vec2 anchorPoint(TextAnchor anchor, glm::vec2 min, glm::vec2 max);
// The anchor's column as the way lines line up: left for UpperLeft, MiddleLeft and LowerLeft.
TextAlignment alignmentOf(TextAnchor anchor);
// How far along a line the alignment's point is: 0 at its start, 0.5 or 1 at its end.
float alignmentFraction(TextAlignment alignment);

}  // namespace zindelo
