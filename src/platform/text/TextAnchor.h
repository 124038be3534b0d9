#pragma once
// Where a text block sits against its object's origin, and how its lines line
// up with each other. Readable by name in scene files.

#include <utility>
#include <vector>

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

}  // namespace zindelo
