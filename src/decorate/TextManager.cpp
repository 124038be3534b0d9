#include "decorate/TextManager.h"

#include <algorithm>

#include "decorate/TextItemController.h"

namespace zindelo {

ZINDELO_REGISTER(TextManager) {
  r.field("m_textItemControllerList", &TextManager::m_textItemControllerList)
      .field("m_isNeedApply", &TextManager::m_isNeedApply)
      .field("isWork", &TextManager::isWork)
      .property("isNeedApply", &TextManager::isNeedApply)
      .operation("setWork", &TextManager::setWork)
      .operation("ClearAll", &TextManager::ClearAll)
      .operation("AddStickerItem", &TextManager::AddStickerItem)
      .operation("RemoveStickerItem", &TextManager::RemoveStickerItem);
}

void TextManager::setWork(bool value) {
  m_isNeedApply = false;
  isWork = value;
}

void TextManager::ClearAll() {}

void TextManager::AddStickerItem(Ref<TextItemController> item) {
  if (item) m_textItemControllerList.push_back(item);
}

void TextManager::RemoveStickerItem(Ref<TextItemController> item) {
  if (item) {
    auto found = std::ranges::find(m_textItemControllerList, item);
    if (found != m_textItemControllerList.end()) m_textItemControllerList.erase(found);
  }
  if (m_textItemControllerList.empty()) m_isNeedApply = false;
}

}  // namespace zindelo
