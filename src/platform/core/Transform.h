#pragma once
// Placement of a scene object: local position, rotation and scale under its
// parent. World values are derived through the parent chain on request.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zindelo {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }
  Transform* parent() const;
  void setParent(Transform* parent, bool keepWorldPlacement = true);

  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& position) { localPosition_ = position; }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& rotation) { localRotation_ = glm::normalize(rotation); }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& scale) { localScale_ = scale; }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void setPosition(const glm::vec3& worldPosition);
  glm::quat rotation() const;
  void setRotation(const glm::quat& worldRotation);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  // Product of the scales up the chain; exact without rotated, non-uniform parents.
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;  // rotation only
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

  glm::vec3 right() const { return transformDirection({1, 0, 0}); }
  glm::vec3 up() const { return transformDirection({0, 1, 0}); }
  glm::vec3 forward() const { return transformDirection({0, 0, 1}); }

  // Turns by Euler angles (degrees) about the local axes, or the world's.
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);

 private:
  void turn(const glm::quat& turn, Space space);

  SceneObject& owner_;
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
};

}  // namespace zindelo
