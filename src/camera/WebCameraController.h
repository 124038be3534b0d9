#pragma once
// The live picture of the phone's camera: opens the front camera on start,
// switches between front and back on the camera-switch button, and lets the
// photo flow freeze and resume the feed. The feed is asked for what
// liveCameraRequest gives for the platform (ApplicationService) and the size
// the user chose (DeviceCameraService::chosenFeedSize). The page-mode
// controller lays the feed's texture on the effect planes while it plays and
// is told the facing the planes should take.

#include <memory>
#include <string>

#include "common/TamsoEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/devicecam/CameraFeed.h"

namespace zindelo {

class DeviceCameraService;

class WebCameraController : public Component {
  ZINDELO_COMPONENT(WebCameraController);

 public:
  // Raised with the facing the effect planes should take, at each switch and when the camera
  // that opened faces the other way; the running page-mode controller listens from its start.
  static Event<TAMSO::CameraMode> CameraModeChanged;

  // The live feed; a new one for every camera opened, absent until the first.
  std::shared_ptr<CameraFeed> cameraTexture;
  // The device last chosen; empty asks the camera service for its default device.
  std::string cameraName;

  bool isPlay() const { return m_isPlay; }
  // The camera stopped on its own and is being tried again: the feed shows a stale picture.
  bool isCameraStopped() const { return cameraTexture && cameraTexture->isInterrupted(); }
  TAMSO::CameraMode cameramode() const { return m_CameraMode; }

  // Toggles between the front and the back camera.
  void ChangeDeviceCameraMode();
  void setCameraFreeze();
  void setCameraActive();
  // Stops the picture but leaves isPlay as it was.
  void StopWork();

 protected:
  void start() override;
  void tick() override;

 private:
  // Asks for camera authorisation and opens the camera for the current mode once it is held.
  Routine startDeviceCamera();

  // The service, or null with a log line: a run may have no cameras at all.
  DeviceCameraService* cameraService() const;
  void openCamera(DeviceCameraService& cameras);
  FeedRequest feedRequest(const DeviceCameraService& cameras) const;
  void tellController(TAMSO::CameraMode mode);
  // The planes follow the camera that really opened, which may not be the one asked for.
  void correctControllerOrientation();

  bool m_isPlay = false;
  TAMSO::CameraMode m_CameraMode = TAMSO::CameraMode::DEFAULT;
  // What the page-mode controller was last told; it starts out oriented for the front camera.
  TAMSO::CameraMode m_toldCameraMode = TAMSO::CameraMode::DEFAULT;
};

}  // namespace zindelo
