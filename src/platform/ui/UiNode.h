#pragma once
// One UI element as placed on the screen this frame: its rectangle in its own
// canvas units (relative to its pivot), the matrix from there to screen
// pixels, and the clip rectangle of the scroll views around it. Built by
// UiTree for drawing and hit tests, or by UiRect::geometry() for one element.

#include <array>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/render/Renderer.h"

namespace zindelo {

class Canvas;
class SceneObject;
class UiRect;

struct UiNode {
  SceneObject* object = nullptr;
  UiRect* rect = nullptr;
  Canvas* canvas = nullptr;
  float canvasScale = 1;          // screen pixels per canvas unit
  glm::mat3 toScreen{1};          // local canvas units to screen pixels (2D affine)
  glm::vec2 min{0}, max{0};       // the rectangle, local
  std::optional<PixelRect> clip;  // screen pixels; none when nothing clips it

  // Scaled to nothing (a zero scale anywhere up the chain) or of no size: neither drawn nor hit.
  bool degenerate() const;
  glm::vec2 screenPoint(glm::vec2 local) const;
  // The local point under a screen point; none when degenerate.
  std::optional<glm::vec2> localPoint(glm::vec2 screen) const;
  bool contains(glm::vec2 screen) const;
  glm::vec2 screenCenter() const { return screenPoint((min + max) * 0.5f); }
  // Bottom-left, bottom-right, top-right, top-left of a local rectangle, in pixels.
  std::array<glm::vec2, 4> screenCorners(glm::vec2 localMin, glm::vec2 localMax) const;
  // The screen-aligned box around the rectangle, in whole pixels.
  PixelRect screenBounds() const;
  // Whether some of that box lies on a screen of that size; one that only
  // touches an edge from outside does not.
  bool overlapsScreen(glm::ivec2 screen) const;
  // Screen pixels per local unit along x and y (the scale down the chain times the canvas's).
  glm::vec2 pixelsPerUnit() const;
};

}  // namespace zindelo
