#pragma once
// A target the tracker reports: its name and where it is in the camera's
// frame. Camera frame as the renderer's: x right, y up, looking down -z, in
// metres. Target frame: origin at the picture's centre, x to its right, y to
// its top, z out of its printed face.

#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zindelo {

enum class TrackableStatus { NotFound, Tracked };

const char* toString(TrackableStatus status);
// By name, for the status-change operations components register.
const std::vector<std::pair<const char*, TrackableStatus>>& enumEntries(TrackableStatus);

struct ActiveTrackable {
  std::string name;
  glm::vec3 position{0, 0, -0.5f};
  glm::quat rotation{1, 0, 0, 0};
};

}  // namespace zindelo
