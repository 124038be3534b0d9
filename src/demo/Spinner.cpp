/*
 * Rotates by elapsed frame time while a flag is set; a scale tween and a timed routine run beside
 * it without blocking tick().
 */
#include "demo/Spinner.h"

#include "platform/core/EngineContext.h"
#include "platform/tween/TweenRunner.h"

namespace zindelo {

ZINDELO_REGISTER(Spinner) {
  r.field("degreesPerSecond", &Spinner::degreesPerSecond)
      .field("axis", &Spinner::axis)
      .field("spinning", &Spinner::spinning)
      .field("pulses", &Spinner::pulses)
      .operation("Reverse", &Spinner::Reverse)
      .operation("Pulse", &Spinner::Pulse)
      .operation("SpinFor", &Spinner::SpinFor);
}

void Spinner::tick() {
  if (spinning)
    transform().rotate(axis, degreesPerSecond * static_cast<float>(context().time().deltaTime));
}

void Spinner::Pulse(float toScale) {
  // The scale at the call is what the second tween returns to: from 2, a toScale of 1.5 grows to 3
  // and then settles at 2.
  glm::vec3 rest = transform().localScale();
  Ref<Spinner> self(this);
  TweenRunner* tweens = context().service<TweenRunner>();
  if (!tweens) return;
  tweens->scale(transform(), rest * toScale, 0.25f).setOnComplete([self, rest, tweens] {
    // The component may be gone before the first tween ends.
    if (!self) return;
    ++self->pulses;
    tweens->scale(self->transform(), rest, 0.25f).setEase(Ease::OutBounce);
  });
}

Routine Spinner::SpinFor(float seconds) {
  spinning = true;
  co_await WaitSeconds{seconds};
  spinning = false;
}

}  // namespace zindelo
