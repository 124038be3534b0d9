#pragma once
// A rectangle in GUI coordinates: screen pixels with the origin at the
// top-left and y downward, as the immediate-mode GUI lays out.

#include <glm/vec2.hpp>

namespace zindelo {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  bool contains(glm::vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

}  // namespace zindelo
