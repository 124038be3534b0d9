/*
 * Steps a list of tweens against the shared frame clock. The builders capture a start value and a
 * Ref to the target in closures and append them through add(); advance() then applies each eased
 * value and keeps the unfinished tweens in order, so the later started of two tweens on one
 * property writes last in a frame.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "platform/core/SceneObject.h"

namespace zindelo {

namespace {
// Frame time is summed from steps; a tween of N steps must end on step N.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Tween& TweenRunner::add(float duration, std::function<bool()> targetAlive,
                        std::function<void(float)> apply) {
  // Each tween has its own heap allocation, so the returned reference survives growth of the
  // vector; it dangles once advance() drops the tween.
  tweens_.push_back(
      std::make_unique<Tween>(time_.time, duration, std::move(targetAlive), std::move(apply)));
  return *tweens_.back();
}

Tween& TweenRunner::vectorTween(Transform& target, float duration, glm::vec3 from, glm::vec3 to,
                                void (Transform::*set)(const glm::vec3&)) {
  Ref<SceneObject> object(&target.sceneObject());
  Tween& tween = add(
      duration, [object] { return static_cast<bool>(object); },
      [object, from, to, set](float f) { (object->transform().*set)(from + (to - from) * f); });
  if (from != to) tween.moved_ = object;
  return tween;
}

Tween& TweenRunner::moveLocal(Transform& target, const glm::vec3& to, float duration) {
  return vectorTween(target, duration, target.localPosition(), to, &Transform::setLocalPosition);
}

Tween& TweenRunner::move(Transform& target, const glm::vec3& to, float duration) {
  return vectorTween(target, duration, target.position(), to, &Transform::setPosition);
}

Tween& TweenRunner::scale(Transform& target, const glm::vec3& to, float duration) {
  return vectorTween(target, duration, target.localScale(), to, &Transform::setLocalScale);
}

bool TweenRunner::moves(const SceneObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&object](const auto& tween) { return tween->moved_.get() == &object; });
}

void TweenRunner::advance() {
  // Emptying the member first lets callbacks call add() without disturbing this loop; meanwhile
  // moves() and runningCount() see only tweens started during this call.
  std::vector<std::unique_ptr<Tween>> running = std::exchange(tweens_, {});
  std::vector<std::unique_ptr<Tween>> stillRunning, finished;
  for (auto& tween : running) {
    if (!tween->targetAlive_()) continue;
    double elapsed = time_.time - tween->startTime_;
    // With duration 0.5, an elapsed 0.4999995 counts as done and gets exactly 1. A duration of
    // zero or less ends here, before the division.
    bool done = tween->duration_ <= 0 || elapsed + kTimeTolerance >= tween->duration_;
    float t = done ? 1.0f : std::clamp(static_cast<float>(elapsed / tween->duration_), 0.0f, 1.0f);
    tween->apply_(applyEase(tween->ease_, t));
    (done ? finished : stillRunning).push_back(std::move(tween));
  }
  // Completion callbacks wait until all values are applied, so they see the whole frame's result.
  for (auto& tween : finished) {
    if (tween->onComplete_) tween->onComplete_();
  }
  // Tweens started by completion callbacks come after the older ones and first run next frame.
  for (auto& started : tweens_) stillRunning.push_back(std::move(started));
  tweens_ = std::move(stillRunning);
}

}  // namespace zindelo
