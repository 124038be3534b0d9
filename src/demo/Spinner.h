#pragma once
// Turns its scene object steadily about an axis; the demo scene's moving part.
// Pulse() bounces its scale with a tween, SpinFor() is a stepped routine.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class Spinner : public Component {
  ZINDELO_COMPONENT(Spinner);

 public:
  void Reverse() { degreesPerSecond = -degreesPerSecond; }
  void Pulse(float toScale);
  Routine SpinFor(float seconds);

 protected:
  void tick() override;

 private:
  float degreesPerSecond = 90;
  glm::vec3 axis{0, 0, 1};
  bool spinning = true;
  int pulses = 0;
};

}  // namespace zindelo
