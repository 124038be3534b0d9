#pragma once
// The text editor as the photo flow drives it: switched on while its
// decorate mode is open, emptied on Cancel and on giving up the photo, and
// asked whether there are text items the user has not yet applied or cancelled.
// It keeps the text items it owns, in creation order.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace zindelo {

class TextItemController;

class TextManager : public Component {
  ZINDELO_COMPONENT(TextManager);

 public:
  bool isNeedApply() const { return m_isNeedApply; }
  // Switching on or off starts a new visit: nothing is pending.
  void setWork(bool value);
  void ClearAll();

  const std::vector<Ref<TextItemController>>& textItems() const { return m_textItemControllerList; }
  // Both ignore an absent item.
  void AddStickerItem(Ref<TextItemController> item);
  // Forgetting the last item leaves nothing to apply.
  void RemoveStickerItem(Ref<TextItemController> item);

 private:
  std::vector<Ref<TextItemController>> m_textItemControllerList;
  bool m_isNeedApply = false;
  bool isWork = false;
};

}  // namespace zindelo
