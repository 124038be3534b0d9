/*
 * Finds the closest hit along a ray by walking the scene depth first from each root. A single
 * running nearest hit is passed by reference through the whole recursion, so every subtree
 * competes with what was found before it.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxHitVolume.h"

namespace zindelo {

namespace {

void castThrough(SceneObject& object, const Ray& ray, float maxDistance,
                 std::optional<RaycastHit>& nearest) {
  // An inactive object hides its whole subtree.
  if (!object.activeSelf()) return;
  for (auto& component : object.components()) {
    auto* volume = dynamic_cast<BoxHitVolume*>(component.get());
    // Fresh for each component, because a kept hit is moved from below.
    RaycastHit hit;
    // Strictly less, so of hits at 4, 4 and 3 the second changes nothing and the third wins.
    if (volume && volume->raycast(ray, maxDistance, hit) &&
        (!nearest || hit.distance < nearest->distance)) {
      nearest = std::move(hit);
    }
  }
  for (auto& child : object.children()) castThrough(*child, ray, maxDistance, nearest);
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(const Scene& scene, const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> nearest;
  for (auto& root : scene.roots()) castThrough(*root, ray, maxDistance, nearest);
  return nearest;
}

}  // namespace zindelo
