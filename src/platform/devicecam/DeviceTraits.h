#pragma once
// What a device's own properties say about its mounting: which way it faces
// and how far its frames are turned. PipeWire's libcamera cameras (Linux
// phones) carry both; V4L2 webcams carry neither and count as facing the
// user, unturned.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zindelo {

class DeviceTraits {
 public:
  // "front", "back" or "external".
  static constexpr const char* kLocationKey = "api.libcamera.location";
  // Degrees; as libcamera's Rotation (and Android's sensor orientation), the clockwise turn that
  // makes the device's frames upright.
  static constexpr const char* kRotationKey = "api.libcamera.rotation";

  using Lookup = std::function<std::optional<std::string>(std::string_view key)>;
  static DeviceTraits fromProperties(const Lookup& lookup);

  bool facesUser = true;
  int rotation = 0;  // 0, 90, 180 or 270

  // The clockwise turn a feed applies: upright first, then half a circle for a device facing
  // away, as a phone's back sensor is mounted relative to its front one.
  int feedRotation() const { return (rotation + (facesUser ? 0 : 180)) % 360; }
};

}  // namespace zindelo
