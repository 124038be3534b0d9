#pragma once
// Where the photo flow's side windows rest: shown at their parent's origin,
// hidden 250 UI units to the right. Both slides take 0.6 s with the tweens'
// default ease and are started, never awaited.

#include <glm/vec3.hpp>

namespace zindelo {

class Component;
class Transform;
class Tween;

class SideWindow {
 public:
  static constexpr float kSlideSeconds = 0.6f;
  static inline const glm::vec3 kShownPosition{0, 0, 0};
  static inline const glm::vec3 kHiddenPosition{250, 0, 0};

  // Start `window` towards its place through the tweens `by` reaches; null
  // when the run has no tweens.
  static Tween* slideIn(const Component& by, Transform& window);
  static Tween* slideOut(const Component& by, Transform& window);
};

}  // namespace zindelo
