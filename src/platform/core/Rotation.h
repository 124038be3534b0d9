#pragma once
// Euler angles in degrees, applied z first, then x, then y (R = Ry * Rx * Rz);
// a positive angle about z turns +x toward +y. Angles read back lie in [0, 360).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zindelo {

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation);
float wrapDegrees(float degrees);  // into [0, 360)
glm::quat quatFromAxisAngle(const glm::vec3& axis, float degrees);

}  // namespace zindelo
