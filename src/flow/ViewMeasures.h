#pragma once
// The visible world of the main camera, which the filter wall fills: its
// height is twice the orthographic size, its width follows the screen.

#include <glm/vec2.hpp>

namespace zindelo {

class Component;

struct ViewMeasures {
  float width = 0;   // W
  float height = 0;  // H
};

// From the scene's main camera and the screen; zero without a main camera.
ViewMeasures viewMeasuresOf(const Component& inScene);

}  // namespace zindelo
