#pragma once
// Records what the preview shows into a clip: while recording, each new camera
// picture as the photo's camera shows it on the screen through the previewed
// filter, without the UI, is grabbed from the frame the screen draws anyway
// (ScreenGrab, at the clip's size), taken a frame later and handed to the
// recording service with the picture's time. The clip goes into the Videos
// folder's album "Zindelo" as "Zindlo_yyyyMMddHHmmss.webm" ("_2" and on when
// a clip of that second is there) and into the media index once it is complete; a label shows the
// running time ("0:07"). Switching to photo, leaving the preview, a camera switch or the scene's
// end stop the clip first. The video and stop buttons call StartRecording and StopRecording beside
// the page-mode controller's own handlers; what is not set in the scene is found on start (the
// photo controller's camera, the device camera, the page-mode controller's switch).

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/devicecam/RecordingService.h"

namespace zindelo {

class AppManager;
class Camera;
class CameraFeed;
class Renderer;
class UiLabel;
class UiToggle;
class WebCameraController;

class VideoRecorder : public Component {
  ZINDELO_COMPONENT(VideoRecorder);

 public:
  static constexpr const char* kAlbum = "Zindelo";
  static constexpr const char* kBaseName = "Zindlo_";
  // On the time label when the Videos folder's disk has no room for a clip.
  static constexpr const char* kDiskFull = "Disk full";
  static constexpr const char* kCameraStopped = "Camera stopped";
  // Half a minute at the encoder's 2 Mbit/s: a clip starts only with room for twice that and
  // FreeSpace's margin.
  static constexpr std::uintmax_t kClipReserveBytes = 30 * 2'000'000 / 8;

  void StartRecording();
  void StopRecording();
  bool isRecording() const { return recording_; }
  // "m:ss" of whole seconds: 7.9 s is "0:07".
  static std::string runningTime(double seconds);

  Ref<Camera> targetCamera;
  Ref<WebCameraController> webCamera;
  Ref<UiToggle> mediaToggle;
  Ref<UiLabel> timeLabel;
  bool withSound = true;

 protected:
  void start() override;
  void tick() override;
  void disable() override;

 private:
  RecordingService* service() const;
  // Why the recording must end now, or null while it may go on.
  const char* reasonToStop() const;
  Renderer* renderer() const;
  void askPicture();
  // Hands the pictures grabbed so far to the recording service.
  void pushGrabbed();
  void finishClips();
  void showTime();

  bool recording_ = false;
  std::shared_ptr<CameraFeed> feed_;
  std::uint64_t lastFrame_ = 0;
  double startTime_ = 0;
  glm::ivec2 clipSize_{0, 0};
};

}  // namespace zindelo
