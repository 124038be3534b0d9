#pragma once
// A bench for the sticker editor without the photo flow: switches its editor
// on at start and adds the named sticker on demand (a script or a button).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class StickerManager;

class stickerTest : public Component {
  ZINDELO_COMPONENT(stickerTest);

 public:
  void CreateStickerItem();

 protected:
  void start() override;

 private:
  Ref<StickerManager> e_stickermanager;
  std::string stickername;
};

}  // namespace zindelo
