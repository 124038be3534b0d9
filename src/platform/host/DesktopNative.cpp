#include "platform/host/DesktopNative.h"

#include <memory>

#include "platform/core/SystemWallClock.h"
#include "platform/engine/Engine.h"
#include "platform/native/DesktopGallery.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/DesktopShareSheet.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/PlayerClass.h"

namespace zindelo {

void attachDesktopNative(Engine& engine, const std::filesystem::path& picturesFolder) {
  // Added before the bridge, so it goes after the gallery that holds it.
  GalleryPicker& picker = engine.addService(std::make_unique<GalleryPicker>());
  auto bridge = std::make_unique<DesktopNativeBridge>();
  bridge->registerClass(native::kPlayerClass, std::make_unique<PlayerClass>());
  DesktopGallery::Settings gallery{picturesFolder,
                                   engine.paths().persistentDataPath() / MediaIndex::kFileName,
                                   std::string(native::kGalleryReplyObject)};
  bridge->registerClass(native::kGalleryClass,
                        std::make_unique<DesktopGallery>(std::move(gallery), picker));
  engine.attachNativeBridge(std::move(bridge));
  engine.addService<ShareSheet>(std::make_unique<DesktopShareSheet>(ShareFolder(
      engine.paths().persistentDataPath() / kShareFolder, std::make_unique<SystemWallClock>())));
}

}  // namespace zindelo
