#pragma once
// The built-in test camera's picture: a pure function of the device, the
// frame number and the size, so headless runs and tests repeat exactly.
// Upright it shows a white square in the top-left corner, an arrow and "UP"
// at the top, "L" on the left and "R" on the right, the device's facing
// ("FRONT" or "BACK") in its own colours, a disc that circles clockwise once
// every two seconds, and the frame number with a bar at the bottom. Frames of
// a device not facing the user come turned by 180 degrees, as a phone's back
// sensor delivers them.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace zindelo {

struct TestPatternSettings {
  bool facesUser = true;
  int palette = 0;  // the device's place in its list: each has its own colours
  int fps = 15;
  glm::ivec2 size{480, 640};
};

class TestPattern {
 public:
  // Fills `out` (RGBA, bottom row first), resizing it only when its size differs.
  static void render(const TestPatternSettings& look, std::uint64_t frameNumber, Image& out);
  static Image render(const TestPatternSettings& look, std::uint64_t frameNumber);
};

}  // namespace zindelo
