#pragma once
// What the app's live camera asks its feed for. On the desktop the device's
// own shape and orientation: its largest mode within 1920 x 1080 (1080 x 1920
// for a portrait device) that runs at 15 frames a second or more, uncropped,
// so each effect plane crops the picture to its own shape. On a phone the
// 480 x 640 portrait crop the planes were made for. A size the user chose
// (`--camera-size`) is cropped to that size on either.

#include <optional>

#include <glm/vec2.hpp>

#include "platform/devicecam/FrameGeometry.h"

namespace zindelo {

inline constexpr glm::ivec2 kDesktopCameraBound{1920, 1080};
inline constexpr glm::ivec2 kPhoneCameraSize{480, 640};
inline constexpr int kLiveCameraFps = 15;

FeedRequest liveCameraRequest(bool onPhone, const std::optional<glm::ivec2>& chosenSize);

}  // namespace zindelo
