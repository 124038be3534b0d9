#pragma once
// Ray casts against the hit volumes of a scene.

#include <limits>
#include <optional>

#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace zindelo {

class Scene;

class Physics {
 public:
  // The nearest hit among the enabled hit volumes of active objects, at most
  // maxDistance along the ray. Objects marked for destruction are still hit
  // until they are removed at the end of the frame. Equal distances go to the
  // volume first in scene order.
  static std::optional<RaycastHit> raycast(
      const Scene& scene, const Ray& ray,
      float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace zindelo
