#include "platform/host/WindowFit.h"

#include <algorithm>
#include <cstdint>

#include <glm/common.hpp>

namespace zindelo {

namespace {

glm::ivec2 frameSize(const FrameBorders& frame) {
  return {frame.left + frame.right, frame.top + frame.bottom};
}

// `wanted` scaled down to lie within `room`, the shape kept to the pixel rounded down.
glm::ivec2 shrunk(glm::ivec2 wanted, glm::ivec2 room) {
  wanted = glm::max(wanted, glm::ivec2(1));
  room = glm::max(room, glm::ivec2(1));
  if (wanted.x <= room.x && wanted.y <= room.y) return wanted;
  // 64 bits: the products of two sizes pass an int.
  const std::int64_t w = wanted.x, h = wanted.y;
  glm::ivec2 size;
  if (std::int64_t{room.x} * h <= std::int64_t{room.y} * w) {
    size = {room.x, static_cast<int>(h * room.x / w)};
  } else {
    size = {static_cast<int>(w * room.y / h), room.y};
  }
  return glm::max(size, glm::ivec2(1));
}

}  // namespace

ScreenRect WindowFit::fit(glm::ivec2 wanted, const ScreenRect& usable, const FrameBorders& frame,
                          std::optional<glm::ivec2> near) {
  const glm::ivec2 corner{frame.left, frame.top};
  const glm::ivec2 size = shrunk(wanted, usable.size - frameSize(frame));
  // Where the frame's top-left corner may go; a frame wider than the area pins it to the corner.
  const glm::ivec2 outer = size + frameSize(frame);
  const glm::ivec2 lowest = usable.position;
  const glm::ivec2 highest = glm::max(lowest, usable.position + usable.size - outer);
  const glm::ivec2 outerPosition =
      near ? glm::clamp(*near - corner, lowest, highest) : lowest + (highest - lowest) / 2;
  return {outerPosition + corner, size};
}

bool WindowFit::liesInside(const WindowPlace& place, const ScreenRect& usable) {
  const glm::ivec2 first = place.inside.position - glm::ivec2(place.frame.left, place.frame.top);
  const glm::ivec2 last = first + place.inside.size + frameSize(place.frame);
  const glm::ivec2 areaLast = usable.position + usable.size;
  return place.inside.size.x > 0 && place.inside.size.y > 0 && first.x >= usable.position.x &&
         first.y >= usable.position.y && last.x <= areaLast.x && last.y <= areaLast.y;
}

std::optional<std::size_t> WindowFit::restorableOn(const WindowPlace& remembered,
                                                   std::span<const ScreenRect> usableAreas) {
  for (std::size_t i = 0; i < usableAreas.size(); ++i) {
    if (liesInside(remembered, usableAreas[i])) return i;
  }
  return std::nullopt;
}

}  // namespace zindelo
