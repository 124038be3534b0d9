#pragma once
// What a ray cast reports: the hit volume, its scene object and that object's
// tag, and where and at what distance along the ray it was met.

#include <string>

#include <glm/vec3.hpp>

namespace zindelo {

class BoxHitVolume;
class SceneObject;

struct RaycastHit {
  SceneObject* object = nullptr;
  BoxHitVolume* volume = nullptr;
  // A copy, so a hit stays readable after the object is renamed or removed.
  std::string tag;
  glm::vec3 point{0};
  float distance = 0;  // world units from the ray's origin
  // World-space, unit, facing the ray; the reversed direction for a ray that starts inside.
  glm::vec3 normal{0};
};

}  // namespace zindelo
