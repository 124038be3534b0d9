#pragma once
// Which cameras the app uses, as `--camera` (and a script's "camera") says:
//   auto         the real cameras when there are any, else the test camera
//   test         the built-in test camera
//   device:NAME  only the real camera of that name
//   file:PATH    a video file standing in for a camera, looping; a still
//                picture (PNG, JPEG) is a camera showing that one picture
// and, as `--camera-size` says, the size the app's live camera asks for.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/core/Result.h"
#include "platform/devicecam/DeviceCameraService.h"

namespace zindelo {

class CameraSetting {
 public:
  enum class Kind { Auto, Test, Device, File };

  static constexpr const char* kHelp =
      "Camera: auto (the real cameras if there are any, else the test camera), test, device:NAME "
      "or file:PATH (a video, looping, or a still picture)";

  CameraSetting() = default;
  // The setting, or why text of another form is none.
  static Result<CameraSetting> parse(std::string_view text);

  Kind kind() const { return kind_; }
  // The device name or the file path; empty for auto and test.
  const std::string& value() const { return value_; }
  std::string toString() const;

  // The largest side a chosen feed size may have.
  static constexpr int kMaxFeedSide = 4096;
  // The size the app's live camera asks for instead of its own choice; a side out of 1 to
  // kMaxFeedSide is refused with the reason.
  Result<void> chooseFeedSize(glm::ivec2 size);
  const std::optional<glm::ivec2>& feedSize() const { return feedSize_; }

  // The service the setting stands for, with the chosen feed size; main thread.
  std::unique_ptr<DeviceCameraService> createService() const;

 private:
  CameraSetting(Kind kind, std::string value) : kind_(kind), value_(std::move(value)) {}
  std::unique_ptr<DeviceCameraService> createCameras() const;

  Kind kind_ = Kind::Auto;
  std::string value_;
  std::optional<glm::ivec2> feedSize_;
};

}  // namespace zindelo
