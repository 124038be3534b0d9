/*
 * Reads a device's facing and rotation through a lookup function, keeping the defaults for what is
 * absent or does not parse.
 */
#include "platform/devicecam/DeviceTraits.h"

#include <charconv>

#include "platform/devicecam/FrameGeometry.h"

namespace zindelo {

DeviceTraits DeviceTraits::fromProperties(const Lookup& lookup) {
  DeviceTraits traits;
  if (auto location = lookup(kLocationKey)) traits.facesUser = *location != "back";
  if (auto rotation = lookup(kRotationKey)) {
    int degrees = 0;
    auto [end, error] =
        std::from_chars(rotation->data(), rotation->data() + rotation->size(), degrees);
    // The whole text must be a number: "90" is taken, "90deg" leaves the rotation at 0.
    if (error == std::errc() && end == rotation->data() + rotation->size()) {
      traits.rotation = FrameGeometry::normalizeRotation(degrees);
    }
  }
  return traits;
}

}  // namespace zindelo
