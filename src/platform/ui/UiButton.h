#pragma once
// A button: a tap on it (pressed and released over it) raises its click:
// first the scene file's onClick bindings, then the C++ handlers of
// clickEvent() (a palette button adds its own in start). Not while it is
// not interactable. Pressed, its target graphic shows the pressed tint.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/OperationBinding.h"
#include "platform/ui/UiControl.h"

namespace zindelo {

class UiButton : public UiControl {
  ZINDELO_COMPONENT(UiButton);

 public:
  Event<>& clickEvent() { return click_; }
  std::vector<OperationBinding>& onClick() { return onClick_; }
  // As if tapped: raises the click when interactable.
  void Click();

  void pointerClick(const UiPointerEvent& event) override;

 private:
  std::vector<OperationBinding> onClick_;
  Event<> click_;
};

}  // namespace zindelo
