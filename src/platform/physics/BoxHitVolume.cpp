/*
 * Cuts a ray against the box's three pairs of faces in local space. Each axis gives the stretch of
 * the ray between its two faces; `enter` keeps the latest start and `exit` the earliest end, and
 * the box is hit where the stretches overlap. Point and distance are then taken along the world
 * ray.
 */
#include "platform/physics/BoxHitVolume.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

ZINDELO_REGISTER(BoxHitVolume) {
  r.field("size", &BoxHitVolume::size).field("center", &BoxHitVolume::center);
}

bool BoxHitVolume::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  // Written as a negation so that a NaN distance is refused too.
  if (!isActiveAndEnabled() || !(maxDistance >= 0)) return false;
  const float length = glm::length(ray.direction);
  if (!(length > 0) || !std::isfinite(length)) return false;
  const glm::vec3 direction = ray.direction / length;

  // Tested in local space, where the box is axis-aligned. The local direction
  // is not renormalised, so the ray parameter stays the world distance.
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const float determinant = glm::determinant(glm::mat3(toWorld));
  if (!(std::fabs(determinant) > 0) || !std::isfinite(determinant)) return false;
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
  // With size 2, scale 2 and a ray from z = 5 along -z, the local origin is 2.5 and the step -0.5;
  // the near face at 1 gives (1 - 2.5) / -0.5 = 3, the world distance to z = 2.
  const glm::vec3 step = glm::mat3(toLocal) * direction;

  const glm::vec3 half = glm::abs(size) * 0.5f;
  const glm::vec3 low = center - half, high = center + half;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to these faces, the ray lies between them all along or never, and dividing would
    // give infinity or NaN.
    if (step[axis] == 0) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
      continue;
    }
    float a = (low[axis] - origin[axis]) / step[axis];
    float b = (high[axis] - origin[axis]) / step[axis];
    if (a > b) std::swap(a, b);
    if (a > enter) {
      enter = a;
      enterAxis = axis;
    }
    exit = std::min(exit, b);
  }
  // Equality passes, so a box flat on one axis (enter == exit) can be hit; a negative exit means
  // the box lies behind the origin.
  if (enter > exit || exit < 0) return false;
  const float distance = std::max(enter, 0.0f);
  if (distance > maxDistance) return false;

  glm::vec3 normal = -direction;
  // A ray starting inside has entered no face (enter < 0) and keeps its reversed direction as the
  // normal.
  if (enter >= 0 && enterAxis >= 0) {
    // The entered face's outward normal; normals map by the inverse transpose,
    // which also turns them round under a negative scale.
    glm::vec3 local{0};
    local[enterAxis] = step[enterAxis] > 0 ? -1.0f : 1.0f;
    normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * local);
  }
  hit = RaycastHit{.object = &sceneObject(),
                   .volume = this,
                   .tag = sceneObject().tag(),
                   .point = ray.origin + direction * distance,
                   .distance = distance,
                   .normal = normal};
  return true;
}

}  // namespace zindelo
