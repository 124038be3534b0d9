/*
 * Reads the camera option's text into a setting and builds the camera service the setting stands
 * for. parse() is the way to a kind other than auto, toString() gives back text that parse()
 * accepts, and createService() has createCameras() pick the backend before handing it the chosen
 * feed size, so the size reaches whichever backend was picked.
 */
#include "platform/devicecam/CameraSetting.h"

#include "platform/core/Log.h"
#include "platform/devicecam/GstCameraService.h"
#include "platform/devicecam/TestCameraService.h"

namespace zindelo {

Result<CameraSetting> CameraSetting::parse(std::string_view text) {
  // Text must be longer than the prefix, so "device:" without a name falls through to the failure.
  auto prefixed = [&](std::string_view prefix) {
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
  };
  if (text == "auto") return CameraSetting(Kind::Auto, {});
  if (text == "test") return CameraSetting(Kind::Test, {});
  // Only the prefix is cut off: "device:a:b" keeps the value "a:b".
  if (prefixed("device:")) return CameraSetting(Kind::Device, std::string(text.substr(7)));
  if (prefixed("file:")) return CameraSetting(Kind::File, std::string(text.substr(5)));
  return Failure{"camera '" + std::string(text) +
                 "' is not one of auto, test, device:NAME, file:PATH"};
}

std::string CameraSetting::toString() const {
  switch (kind_) {
    case Kind::Auto:
      return "auto";
    case Kind::Test:
      return "test";
    case Kind::Device:
      return "device:" + value_;
    case Kind::File:
      return "file:" + value_;
  }
  return "auto";
}

Result<void> CameraSetting::chooseFeedSize(glm::ivec2 size) {
  auto fits = [](int side) { return side >= 1 && side <= kMaxFeedSide; };
  if (!fits(size.x) || !fits(size.y)) {
    return Failure{"camera size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                   " has a side out of 1 to " + std::to_string(kMaxFeedSide)};
  }
  // Reached only when both sides fit, so a refused size leaves the earlier choice standing.
  feedSize_ = size;
  return {};
}

std::unique_ptr<DeviceCameraService> CameraSetting::createService() const {
  auto cameras = createCameras();
  cameras->chooseFeedSize(feedSize_);
  return cameras;
}

std::unique_ptr<DeviceCameraService> CameraSetting::createCameras() const {
  switch (kind_) {
    case Kind::Test:
      return std::make_unique<TestCameraService>();
    case Kind::Device:
      return GstCameraService::forDevices(value_);
    case Kind::File:
      return GstCameraService::forFile(value_);
    case Kind::Auto:
      break;
  }
  // The device list is consulted once per service made; a camera that appears later does not
  // replace the test service returned here.
  auto real = GstCameraService::forDevices();
  if (!real->devices().empty()) return real;
  Log::info("No camera found; using the test camera");
  return std::make_unique<TestCameraService>();
}

}  // namespace zindelo
