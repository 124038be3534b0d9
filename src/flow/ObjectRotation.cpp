/*
 * Turns its object by a fixed step per tick, so the speed follows the frame rate.
 */
#include "flow/ObjectRotation.h"

#include "platform/core/Transform.h"

namespace zindelo {

ZINDELO_REGISTER(ObjectRotation) {}

void ObjectRotation::tick() {
  transform().rotate(glm::vec3(1, 1, 1));
}

}  // namespace zindelo
