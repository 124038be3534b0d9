/*
 * Stores only local values and works out world values on each call by going up through the
 * parents. Nothing is cached, so a parent's change shows at once and the cost grows with depth.
 * World setters convert into the parent's space and store the local result; Euler angles are
 * turned into quaternions on the way in and back on the way out.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Rotation.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPlacement) {
  owner_.setParent(parent ? &parent->sceneObject() : nullptr, keepWorldPlacement);
}

glm::vec3 Transform::localEulerAngles() const {
  return eulerFromQuat(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = quatFromEuler(degrees);
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

// With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as (2, 0, 0).
void Transform::setPosition(const glm::vec3& worldPosition) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& worldRotation) {
  const Transform* p = parent();
  // Solves parent * local = world for local; the inverse must stand on the left because quaternion
  // products do not commute.
  setLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

glm::vec3 Transform::eulerAngles() const {
  return eulerFromQuat(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(quatFromEuler(degrees));
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated object
// sits under unevenly scaled ancestors.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

// The 1 in the fourth component makes the translation count.
glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
  return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  turn(quatFromEuler(eulerDegrees), space);
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  turn(quatFromAxisAngle(axis, degrees), space);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::turn(const glm::quat& turn, Space space) {
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

}  // namespace zindelo
