#include "camera/WebCameraController.h"

#include "camera/CameraChoice.h"
#include "camera/LiveCameraRequest.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/native/ApplicationService.h"

namespace zindelo {

Event<TAMSO::CameraMode> WebCameraController::CameraModeChanged;

using TAMSO::CameraMode;

ZINDELO_REGISTER(WebCameraController) {
  r.field("cameraTexture", &WebCameraController::cameraTexture)
      .field("cameraName", &WebCameraController::cameraName)
      .field("m_isPlay", &WebCameraController::m_isPlay)
      .field("m_CameraMode", &WebCameraController::m_CameraMode)
      .field("m_toldCameraMode", &WebCameraController::m_toldCameraMode)
      .property("isPlay", &WebCameraController::isPlay)
      .property("cameramode", &WebCameraController::cameramode)
      .operation("ChangeDeviceCameraMode", &WebCameraController::ChangeDeviceCameraMode)
      .operation("setCameraFreeze", &WebCameraController::setCameraFreeze)
      .operation("setCameraActive", &WebCameraController::setCameraActive)
      .operation("StopWork", &WebCameraController::StopWork);
}

void WebCameraController::start() {
  // No authorisation asked here: the first picture should not wait for a dialog.
  if (DeviceCameraService* cameras = cameraService()) openCamera(*cameras);
}

void WebCameraController::tick() {
  // Start hooks run in scene order, so the controller may not have been there when the camera
  // opened; from the first tick on it is told.
  correctControllerOrientation();
}

void WebCameraController::ChangeDeviceCameraMode() {
  m_isPlay = false;
  m_CameraMode = m_CameraMode == CameraMode::BACK || m_CameraMode == CameraMode::NONE
                     ? CameraMode::FRONT
                     : CameraMode::BACK;
  if (cameraTexture) cameraTexture->stop();
  // Only the latest switch may open a camera.
  stopAllRoutines();
  startRoutine(startDeviceCamera());
  tellController(m_CameraMode);
}

void WebCameraController::setCameraFreeze() {
  // A camera being tried again stops its tries as well.
  if (!cameraTexture || !(cameraTexture->isPlaying() || cameraTexture->isInterrupted())) return;
  cameraTexture->stop();
  m_isPlay = false;
}

void WebCameraController::setCameraActive() {
  if (!cameraTexture || cameraTexture->isPlaying()) return;
  cameraTexture->play();
  m_isPlay = cameraTexture->isPlaying();
}

void WebCameraController::StopWork() {
  if (cameraTexture) cameraTexture->stop();
}

Routine WebCameraController::startDeviceCamera() {
  DeviceCameraService* cameras = cameraService();
  if (!cameras) co_return;
  auto request = cameras->requestAuthorization();
  co_await WaitUntil{[&] { return request->done(); }};
  // Looked up again: the service may have been replaced while the request was out.
  cameras = cameraService();
  if (!cameras || !cameras->hasAuthorization()) co_return;
  openCamera(*cameras);
  correctControllerOrientation();
}

DeviceCameraService* WebCameraController::cameraService() const {
  auto* cameras = context().service<DeviceCameraService>();
  if (!cameras) {
    Log::warning("WebCameraController on '" + sceneObject().path() +
                 "' finds no camera service; the camera stays off");
  }
  return cameras;
}

void WebCameraController::openCamera(DeviceCameraService& cameras) {
  std::vector<CameraDevice> devices = cameras.devices();
  CameraChoice choice = chooseCamera(devices, m_CameraMode, cameraName);
  cameraName = choice.deviceName;
  m_CameraMode = choice.mode;
  cameraTexture = cameras.createFeed(cameraName, feedRequest(cameras));
  // A feed that cannot open says why itself; until a camera plays, the planes keep their picture.
  cameraTexture->play();
  m_isPlay = cameraTexture->isPlaying();
  // Whenever this feed plays, it shows its device; the feed names the one the empty name stood for.
  if (auto facing = facingOf(devices, cameraTexture->deviceName())) m_CameraMode = *facing;
}

FeedRequest WebCameraController::feedRequest(const DeviceCameraService& cameras) const {
  const auto* application = context().service<ApplicationService>();
  return liveCameraRequest(application && application->isMobile(), cameras.chosenFeedSize());
}

void WebCameraController::tellController(CameraMode mode) {
  if (!CameraModeChanged.hasSubscribers()) return;
  CameraModeChanged.raise(mode);
  m_toldCameraMode = mode;
}

void WebCameraController::correctControllerOrientation() {
  if (!sharesPlaneOrientation(m_CameraMode, m_toldCameraMode)) tellController(m_CameraMode);
}

}  // namespace zindelo
