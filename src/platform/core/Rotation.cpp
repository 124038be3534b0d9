#include "platform/core/Rotation.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace zindelo {

glm::quat quatFromAxisAngle(const glm::vec3& axis, float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat quatFromEuler(const glm::vec3& degrees) {
  return quatFromAxisAngle({0, 1, 0}, degrees.y) * quatFromAxisAngle({1, 0, 0}, degrees.x) *
         quatFromAxisAngle({0, 0, 1}, degrees.z);
}

float wrapDegrees(float degrees) {
  // Round-off around zero should read back as 0, not 359.9999.
  if (std::fabs(degrees) < 1e-4f) return 0.0f;
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
  // glm matrices are column-major: m[column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  float sinX = -m[2][1];
  float x, y, z;
  if (std::fabs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace zindelo
