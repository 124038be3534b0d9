#pragma once
// The sticker editor as the photo flow drives it: switched on while its
// decorate mode is open, emptied on Cancel and on giving up the photo, and
// asked whether there are stickers the user has not yet applied or cancelled.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class StickerManager : public Component {
  ZINDELO_COMPONENT(StickerManager);

 public:
  bool isNeedApply() const { return m_isNeedApply; }
  // Switching on or off starts a new visit: nothing is pending.
  void setWork(bool value);
  void ClearAll();

 private:
  bool m_isNeedApply = false;
  bool isWork = false;
};

}  // namespace zindelo
