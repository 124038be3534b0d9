#pragma once
// Runs the engine's tweens once per frame. The start value is taken when a
// tween starts; tweens of the same property run alongside, each writing every
// frame, so the last to finish decides the end value. A tween whose target is
// destroyed ends quietly, without its completion callback.
//
// moves(object) tells whether a position or scale tween started here runs on
// that object and changes it (its start and end differ), up to the frame it
// lands; alpha tweens and tweens of add() move nothing it knows of.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/FrameTime.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace zindelo {

class TweenRunner {
 public:
  explicit TweenRunner(const FrameTime& time) : time_(time) {}
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  Tween& moveLocal(Transform& target, const glm::vec3& to, float duration);
  Tween& move(Transform& target, const glm::vec3& to, float duration);  // world position
  Tween& scale(Transform& target, const glm::vec3& to, float duration);
  // Any component with alpha() and setAlpha(float), such as a UI image.
  template <class T>
  Tween& alpha(T& target, float to, float duration);

  Tween& add(float duration, std::function<bool()> targetAlive, std::function<void(float)> apply);
  void advance();
  std::size_t runningCount() const { return tweens_.size(); }
  bool moves(const SceneObject& object) const;

 private:
  Tween& vectorTween(Transform& target, float duration, glm::vec3 from, glm::vec3 to,
                     void (Transform::*set)(const glm::vec3&));

  const FrameTime& time_;
  std::vector<std::unique_ptr<Tween>> tweens_;
};

template <class T>
Tween& TweenRunner::alpha(T& target, float to, float duration) {
  Ref<T> ref(&target);
  float from = target.alpha();
  return add(
      duration, [ref] { return static_cast<bool>(ref); },
      [ref, from, to](float f) { ref->setAlpha(from + (to - from) * f); });
}

}  // namespace zindelo
