#pragma once
// The dimming mask behind the photo flow's windows: Show switches it on and
// fades it in, Hide fades it out and then switches it off. It starts
// inactive and clear.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class MaskUIController : public Component {
  ZINDELO_COMPONENT(MaskUIController);

 public:
  // The mask that started last; reads as absent once its scene is gone.
  static Ref<MaskUIController> instance;

  void Show();
  void Hide();

 protected:
  void start() override;

 private:
  Ref<SceneObject> m_ShareBgSprite;  // carries the mask's UI image
};

}  // namespace zindelo
