#pragma once
// Which device a feed opens for the facing asked for, and the facing of the
// device a feed really opened. Devices are told apart by name; when a phone
// has several of one facing, the last one listed is taken.

#include <optional>
#include <string>
#include <vector>

#include "common/TamsoEnums.h"
#include "platform/devicecam/CameraDevice.h"

namespace zindelo {

struct CameraChoice {
  // The empty name leaves the choice to the camera service (its default device).
  std::string deviceName;
  TAMSO::CameraMode mode;
};

// BACK takes the last device that does not face the user; anything else, or BACK on a phone
// without one, takes the last one that does, as FRONT. With neither, name and mode stay.
CameraChoice chooseCamera(const std::vector<CameraDevice>& devices, TAMSO::CameraMode requested,
                          const std::string& currentName);

// FRONT or BACK by the named device's facing; nothing when the list does not hold it.
std::optional<TAMSO::CameraMode> facingOf(const std::vector<CameraDevice>& devices,
                                          const std::string& deviceName);

// DEFAULT and FRONT show the planes mirrored, BACK and NONE upright.
bool sharesPlaneOrientation(TAMSO::CameraMode a, TAMSO::CameraMode b);

}  // namespace zindelo
