/*
 * Turns its object on each tick while spinning is set, and registers its fields and operations by
 * name.
 */
#include "platform/host/Spinner.h"

#include "platform/core/Engine.h"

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
  // Scaled by frame time: 90 degrees per second over 0.5 seconds turns 45 degrees.
  if (spinning) transform().rotate(axis, degreesPerSecond * static_cast<float>(engine().time().deltaTime));
}

void Spinner::Pulse(float toScale) {
  glm::vec3 rest = transform().localScale();
  // The tween may complete after this component is gone, so the callback checks a Ref first.
  Ref<Spinner> self(this);
  engine().tweens().scale(transform(), rest * toScale, 0.25f).setOnComplete([self, rest] {
    if (!self) return;
    ++self->pulses;
    self->engine().tweens().scale(self->transform(), rest, 0.25f).setEase(Ease::OutBounce);
  });
}

Routine Spinner::SpinFor(float seconds) {
  spinning = true;
  // The routine is suspended here while tick does the turning.
  co_await WaitSeconds{seconds};
  spinning = false;
}

}  // namespace zindelo
