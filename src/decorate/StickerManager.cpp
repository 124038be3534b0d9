#include "decorate/StickerManager.h"

namespace zindelo {

ZINDELO_REGISTER(StickerManager) {
  r.field("m_isNeedApply", &StickerManager::m_isNeedApply)
      .field("isWork", &StickerManager::isWork)
      .property("isNeedApply", &StickerManager::isNeedApply)
      .operation("setWork", &StickerManager::setWork)
      .operation("ClearAll", &StickerManager::ClearAll);
}

void StickerManager::setWork(bool value) {
  m_isNeedApply = false;
  isWork = value;
}

void StickerManager::ClearAll() {}

}  // namespace zindelo
