/*
 * Stateless functions over a device list: one scan settles which device and mode to open, and a
 * lookup by name tells which way the device that opened faces.
 */
#include "camera/CameraChoice.h"

#include <algorithm>

namespace zindelo {

using TAMSO::CameraMode;

CameraChoice chooseCamera(const std::vector<CameraDevice>& devices, CameraMode requested,
                          const std::string& currentName) {
  std::string frontName, backName;
  // Each device overwrites the name kept for its facing: back A, front B, back C leaves C and B. A
  // name still empty afterwards means no device of that facing was listed.
  for (const CameraDevice& device : devices)
    (device.facesUser ? frontName : backName) = device.name;
  if (!backName.empty() && requested == CameraMode::BACK) return {backName, CameraMode::BACK};
  if (!frontName.empty()) return {frontName, CameraMode::FRONT};
  return {currentName, requested};
}

std::optional<CameraMode> facingOf(const std::vector<CameraDevice>& devices,
                                   const std::string& deviceName) {
  auto device = std::find_if(devices.begin(), devices.end(),
                             [&](const CameraDevice& d) { return d.name == deviceName; });
  if (device == devices.end()) return std::nullopt;
  return device->facesUser ? CameraMode::FRONT : CameraMode::BACK;
}

bool sharesPlaneOrientation(CameraMode a, CameraMode b) {
  auto mirrored = [](CameraMode mode) {
    return mode == CameraMode::DEFAULT || mode == CameraMode::FRONT;
  };
  return mirrored(a) == mirrored(b);
}

}  // namespace zindelo
