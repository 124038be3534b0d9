#pragma once
// Reports presses on the UI object it is attached to: pointer down and
// pointer up, to the onPointerDown / onPointerUp bindings (with [the
// object's path], so an operation taking a scene object gets it) and to the
// C++ events. It shares the press with the control on the same object (a
// slider still slides). on() attaches one, or fetches the one there.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiPointerHandler.h"

namespace zindelo {

class UiPointerListener : public Component, public UiPointerHandler {
  ZINDELO_COMPONENT(UiPointerListener);

 public:
  static UiPointerListener& on(SceneObject& object);

  Event<SceneObject&>& pointerDownEvent() { return down_; }
  Event<SceneObject&>& pointerUpEvent() { return up_; }
  std::vector<OperationBinding>& onPointerDown() { return onPointerDown_; }
  std::vector<OperationBinding>& onPointerUp() { return onPointerUp_; }

  bool takesPresses() const override { return true; }
  void pointerDown(const UiPointerEvent& event) override;
  void pointerUp(const UiPointerEvent& event) override;

 protected:
  void wake() override;

 private:
  std::vector<OperationBinding> onPointerDown_;
  std::vector<OperationBinding> onPointerUp_;
  Event<SceneObject&> down_;
  Event<SceneObject&> up_;
};

}  // namespace zindelo
