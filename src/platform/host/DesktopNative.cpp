/*
 * Wires the desktop's implementations of the native classes into an engine. The picker and the
 * still camera become engine services first, because the gallery is built on them; the gallery and
 * the player class then go into the bridge, which is handed to the engine once both are
 * registered. The share sheet is added last and does not depend on the bridge.
 */
#include "platform/host/DesktopNative.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SystemWallClock.h"
#include "platform/engine/Engine.h"
#include "platform/host/DeviceStillCamera.h"
#include "platform/native/DesktopGallery.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/DesktopShareSheet.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/PlayerClass.h"
#include "platform/native/PortalFileChooser.h"

namespace zindelo {

std::unique_ptr<FileChooser> desktopFileChooser(const std::string& busAddress) {
  // A null result is a normal answer: attachDesktopNative then leaves Browse to the in-app picker.
  if (!PortalFileChooser::available(busAddress)) return nullptr;
  return std::make_unique<PortalFileChooser>(busAddress);
}

void attachDesktopNative(Engine& engine, const std::filesystem::path& picturesFolder,
                         std::unique_ptr<FileChooser> chooser) {
  Log::info(chooser ? "Browse opens the desktop's file chooser"
                    : "Browse opens the in-app picture picker");
  // Added before the bridge, so they go after the gallery that holds them.
  GalleryPicker& picker = engine.addService(std::make_unique<GalleryPicker>());
  // Stays null when the engine has no device camera service, and the gallery is handed that null.
  StillCamera* camera = nullptr;
  if (DeviceCameraService* cameras = engine.deviceCamera()) {
    // The service needs a poll each frame to answer its stills; the lambda passes the engine's
    // current frame time.
    camera = &engine.addService(std::make_unique<DeviceStillCamera>(*cameras), FramePhase::Input,
                                [&engine](DeviceStillCamera& still) { still.poll(engine.time()); });
  }
  auto bridge = std::make_unique<DesktopNativeBridge>();
  bridge->registerClass(native::kPlayerClass, std::make_unique<PlayerClass>());
  const std::filesystem::path data = engine.paths().persistentDataPath();
  DesktopGallery::Settings gallery{picturesFolder, data / MediaIndex::kFileName,
                                   data / kCameraFolder, std::string(native::kGalleryReplyObject)};
  // The chooser is moved away here, so the log line that tests it has to come earlier.
  DesktopGallery::Devices devices{picker, std::move(chooser), camera,
                                  std::make_unique<SystemWallClock>()};
  bridge->registerClass(native::kGalleryClass,
                        std::make_unique<DesktopGallery>(std::move(gallery), std::move(devices)));
  engine.attachNativeBridge(std::move(bridge));
  engine.addService<ShareSheet>(std::make_unique<DesktopShareSheet>(
      ShareFolder(data / kShareFolder, std::make_unique<SystemWallClock>())));
}

}  // namespace zindelo
