#pragma once
// A bench for the text editor without the photo flow: switches its editor on
// and adds a text item on demand (a script or a button).

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class TextManager;

class textTest : public Component {
  ZINDELO_COMPONENT(textTest);

 public:
  void createNewTextItem();

 private:
  Ref<TextManager> e_textmanager;
};

}  // namespace zindelo
