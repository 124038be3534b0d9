#pragma once
// A button of the sticker palette: a tap adds its sticker through the sticker
// editor on the scene object "StickerManager".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class StickerUIItemController : public Component {
  ZINDELO_COMPONENT(StickerUIItemController);

 protected:
  void start() override;

 private:
  void clicked();

  std::string e_StickerName;
};

}  // namespace zindelo
