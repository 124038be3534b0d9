#pragma once
// One pointer event as the event system hands it to UI components.

#include <glm/vec2.hpp>

namespace zindelo {

struct UiPointerEvent {
  glm::vec2 position{0};       // screen pixels
  glm::vec2 delta{0};          // screen pixels since the last event of this press
  glm::vec2 pressPosition{0};  // where the press began
};

}  // namespace zindelo
