/*
 * Maps a placed element between local units and screen pixels and answers the hit and visibility
 * questions resting on that map. contains() takes the pointer back into local space, so a rotated
 * rectangle is hit by its true shape, while overlapsScreen() uses the looser upright pixel box.
 */
#include "platform/ui/UiNode.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace zindelo {

namespace {
// Below this many square pixels per square unit an element counts as scaled to nothing.
constexpr float kDegenerateArea = 1e-6f;

// The signed pixel area of one local unit square, translation left out: scales of 2 and 3 give 6,
// mirroring one axis gives -6.
float linearDeterminant(const glm::mat3& m) {
  return m[0][0] * m[1][1] - m[1][0] * m[0][1];
}
}  // namespace

bool UiNode::degenerate() const {
  // The negated comparisons also catch a NaN size, which max.x <= min.x would let through.
  return std::abs(linearDeterminant(toScreen)) < kDegenerateArea || !(max.x > min.x) ||
         !(max.y > min.y);
}

glm::vec2 UiNode::screenPoint(glm::vec2 local) const {
  glm::vec3 p = toScreen * glm::vec3(local, 1);
  return {p.x, p.y};
}

std::optional<glm::vec2> UiNode::localPoint(glm::vec2 screen) const {
  // Keeps the inverse below from dividing by a determinant near zero.
  if (std::abs(linearDeterminant(toScreen)) < kDegenerateArea) return std::nullopt;
  glm::vec3 p = glm::inverse(toScreen) * glm::vec3(screen, 1);
  return glm::vec2(p.x, p.y);
}

bool UiNode::contains(glm::vec2 screen) const {
  if (degenerate()) return false;
  if (clip && (screen.x < static_cast<float>(clip->x) || screen.y < static_cast<float>(clip->y) ||
               screen.x > static_cast<float>(clip->x + clip->width) ||
               screen.y > static_cast<float>(clip->y + clip->height))) {
    return false;
  }
  auto local = localPoint(screen);
  return local && local->x >= min.x && local->x <= max.x && local->y >= min.y && local->y <= max.y;
}

std::array<glm::vec2, 4> UiNode::screenCorners(glm::vec2 localMin, glm::vec2 localMax) const {
  return {screenPoint(localMin), screenPoint({localMax.x, localMin.y}), screenPoint(localMax),
          screenPoint({localMin.x, localMax.y})};
}

PixelRect UiNode::screenBounds() const {
  auto corners = screenCorners(min, max);
  glm::vec2 lo = corners[0], hi = corners[0];
  for (auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // Rounds outwards to cover partly touched pixels: 10.2 to 19.5 becomes x 10, width 10.
  int x0 = static_cast<int>(std::floor(lo.x)), y0 = static_cast<int>(std::floor(lo.y));
  int x1 = static_cast<int>(std::ceil(hi.x)), y1 = static_cast<int>(std::ceil(hi.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UiNode::overlapsScreen(glm::ivec2 screen) const {
  const PixelRect box = screenBounds();
  return box.x < screen.x && box.y < screen.y && box.x + box.width > 0 && box.y + box.height > 0;
}

glm::vec2 UiNode::pixelsPerUnit() const {
  // Column lengths are unchanged by rotation, unlike the matrix's diagonal entries.
  return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

}  // namespace zindelo
