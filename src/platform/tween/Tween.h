#pragma once
// One running tween. Returned by the runner's builders so the ease and the
// completion callback can be chained on; never awaited.

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace zindelo {

class SceneObject;

class Tween {
 public:
  Tween(double startTime, float duration, std::function<bool()> targetAlive,
        std::function<void(float fraction)> apply)
      : startTime_(startTime),
        duration_(duration),
        targetAlive_(std::move(targetAlive)),
        apply_(std::move(apply)) {}

  Tween& setEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& setOnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
  }

 private:
  friend class TweenRunner;

  double startTime_;
  float duration_;
  Ease ease_ = Ease::OutQuad;
  std::function<bool()> targetAlive_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_;
  // The object a position or scale tween moves; none for other tweens and for
  // one whose start and end are the same.
  Ref<SceneObject> moved_;
};

}  // namespace zindelo
