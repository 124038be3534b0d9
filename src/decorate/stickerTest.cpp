/*
 * Hands a scene-assigned sticker manager one name per request; start() has to run first, since it
 * is what switches the manager on.
 */
#include "decorate/stickerTest.h"

#include "decorate/StickerManager.h"
#include "platform/core/Log.h"

namespace zindelo {

ZINDELO_REGISTER(stickerTest) {
  r.field("e_stickermanager", &stickerTest::e_stickermanager)
      .field("stickername", &stickerTest::stickername)
      .operation("CreateStickerItem", &stickerTest::CreateStickerItem);
}

void stickerTest::start() {
  if (e_stickermanager) e_stickermanager->setWork(true);
}

void stickerTest::CreateStickerItem() {
  // An unset manager and a refused name end in the same message.
  if (!e_stickermanager || !e_stickermanager->CreateItem(stickername))
    Log::error("The Sticke Texture or the Instantiate Obj is not existed,Please check it!");
}

}  // namespace zindelo
