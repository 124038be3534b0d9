#pragma once
// The frame editor as the photo flow drives it: a frame chosen stays pending
// (isNeedApply) until ClearAll removes it, Apply included.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class FrameController : public Component {
  ZINDELO_COMPONENT(FrameController);

 public:
  bool isNeedApply() const { return m_isNeedApply; }
  void ClearAll();

 private:
  bool m_isNeedApply = false;
};

}  // namespace zindelo
