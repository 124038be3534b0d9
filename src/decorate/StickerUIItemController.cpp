#include "decorate/StickerUIItemController.h"

#include "decorate/StickerManager.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"

namespace zindelo {

ZINDELO_REGISTER(StickerUIItemController) {
  r.field("e_StickerName", &StickerUIItemController::e_StickerName);
}

void StickerUIItemController::start() {
  // A sticker whose picture cannot be loaded (reported by the asset library) is not offered.
  if (!context().assets().tryLoad<Texture>("Resources/Sticker/" + e_StickerName)) {
    sceneObject().setActive(false);
    return;
  }
  if (auto* button = getComponent<UiButton>())
    button->clickEvent().add(this, &StickerUIItemController::clicked);
}

void StickerUIItemController::clicked() {
  SceneObject* manager = scene()->find("StickerManager");
  auto* stickers = manager ? manager->getComponent<StickerManager>() : nullptr;
  // A missing picture adds nothing; the palette has nothing more to say about it.
  if (stickers) stickers->CreateItem(e_StickerName);
}

}  // namespace zindelo
