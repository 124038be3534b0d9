#include "decorate/TextManager.h"

namespace zindelo {

ZINDELO_REGISTER(TextManager) {
  r.field("m_isNeedApply", &TextManager::m_isNeedApply)
      .field("isWork", &TextManager::isWork)
      .property("isNeedApply", &TextManager::isNeedApply)
      .operation("setWork", &TextManager::setWork)
      .operation("ClearAll", &TextManager::ClearAll);
}

void TextManager::setWork(bool value) {
  m_isNeedApply = false;
  isWork = value;
}

void TextManager::ClearAll() {}

}  // namespace zindelo
