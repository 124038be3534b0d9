#include "decorate/StickerUIItemController.h"

#include "decorate/StickerManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiButton.h"

namespace zindelo {

ZINDELO_REGISTER(StickerUIItemController) {
  r.field("e_StickerName", &StickerUIItemController::e_StickerName);
}

void StickerUIItemController::start() {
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
