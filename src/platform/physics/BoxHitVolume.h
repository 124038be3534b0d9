#pragma once
// A box that ray casts hit: `size` and `center` in the object's local space,
// so the object's whole transform (rotation, scale, negative scale, parents)
// places it as an oriented box in the world, exactly as its mesh would be
// drawn (sheared too, under a stretched parent). A zero size on an axis makes
// a flat rectangle, which is still hit (stickers are flat); an object scaled
// to zero on any axis has no inside and is not hit. A volume is hit only
// while it is enabled and its object active in the hierarchy.

#include <limits>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace zindelo {

class BoxHitVolume : public Component {
  ZINDELO_COMPONENT(BoxHitVolume);

 public:
  glm::vec3 size{1, 1, 1};  // a negative extent counts as its magnitude
  glm::vec3 center{0, 0, 0};

  // This volume alone, ignoring every other: its nearest point at most
  // maxDistance (inclusive) along the ray. A ray starting inside hits at
  // distance 0, at its origin. `hit` is left alone on a miss.
  bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
  bool raycast(const Ray& ray, RaycastHit& hit) {
    return raycast(ray, std::numeric_limits<float>::infinity(), hit);
  }
};

}  // namespace zindelo
