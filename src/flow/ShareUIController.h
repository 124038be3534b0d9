#pragma once
// A share panel with a text field: Show brings the dimming mask up, empties
// the field and slides the panel in; Hide slides it out and leaves the mask
// as it is. The panel starts hidden.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class MaskUIController;

class ShareUIController : public Component {
  ZINDELO_COMPONENT(ShareUIController);

 public:
  void Show();
  void Hide();
  // Bound in the scene; it does nothing, Show brings the mask up.
  void ShowMask() {}

 private:
  Ref<SceneObject> m_contentObj;  // the panel; its child "InputField" holds the text field
  Ref<MaskUIController> maskcontroller;
};

}  // namespace zindelo
