/*
 * Turns anchors and alignments into positions by arithmetic on their enumerator values, and lists
 * their names for lookup. An anchor's value is row * 3 + column, and its column number equals the
 * matching TextAlignment value, so reordering either enum breaks the functions below.
 */
#include "platform/text/TextAnchor.h"

namespace zindelo {

// anchorPoint, alignmentOf and alignmentFraction read the enumerators' order.
static_assert(static_cast<int>(TextAnchor::MiddleLeft) == 3 &&
              static_cast<int>(TextAnchor::LowerRight) == 8);
static_assert(static_cast<int>(TextAlignment::Center) == 1 &&
              static_cast<int>(TextAlignment::Right) == 2);

namespace {

// The point at an edge or halfway between, without the rounding of from + (to - from) * t.
float pointBetween(float from, float to, float fraction) {
  // The ends are returned untouched, so an anchored edge is exact; any other fraction gives the
  // middle, which suits the 0, 0.5 and 1 that anchorPoint passes.
  if (fraction == 0) return from;
  if (fraction == 1) return to;
  return (from + to) * 0.5f;
}

}  // namespace

// The unnamed argument only selects the overload; its value is ignored.
const std::vector<std::pair<const char*, TextAnchor>>& enumEntries(TextAnchor) {
  static const std::vector<std::pair<const char*, TextAnchor>> entries = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  return entries;
}

const std::vector<std::pair<const char*, TextAlignment>>& enumEntries(TextAlignment) {
  static const std::vector<std::pair<const char*, TextAlignment>> entries = {
      {"Left", TextAlignment::Left},
      {"Center", TextAlignment::Center},
      {"Right", TextAlignment::Right}};
  return entries;
}

// MiddleRight is 5: column 5 % 3 = 2 gives across = 1, so max.x, and row 5 / 3 = 1 gives down =
// 0.5, halfway in y. With y up, the top row has to start from max.y.
glm::vec2 anchorPoint(TextAnchor anchor, glm::vec2 min, glm::vec2 max) {
  // The enumerators run along the rows, from the top one down.
  const int index = static_cast<int>(anchor);
  const float across = static_cast<float>(index % 3) * 0.5f;
  const float down = static_cast<float>(index / 3) * 0.5f;
  return {pointBetween(min.x, max.x, across), pointBetween(max.y, min.y, down)};
}

// LowerCenter is 7, and 7 % 3 = 1 is Center.
TextAlignment alignmentOf(TextAnchor anchor) {
  return static_cast<TextAlignment>(static_cast<int>(anchor) % 3);
}

float alignmentFraction(TextAlignment alignment) {
  return static_cast<float>(alignment) * 0.5f;
}

}  // namespace zindelo
