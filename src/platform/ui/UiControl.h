#pragma once
// What buttons, toggles, sliders, drop-downs and text fields share: the
// interactable switch, and the visible state of the target graphic (by
// default the first graphic on the control's object), tinted normal,
// pressed (held down with the pointer over it) or disabled. A control that
// is not interactable still takes the press, so nothing behind it does.
// refresh() brings the visuals in line with the state; it runs every frame
// and after every change.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace zindelo {

class UiControl : public Component, public UiPointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // Held down with the pointer over it.
  bool pressed() const { return held_ && inside_; }
  UiGraphic* targetGraphic() const { return targetGraphic_.get(); }

  virtual void refresh();

  bool takesPresses() const override { return true; }
  void pointerDown(const UiPointerEvent& event) override;
  void pointerInside(bool inside) override;
  void pointerUp(const UiPointerEvent& event) override;

 protected:
  void wake() override;
  void tick() override { refresh(); }
  void disable() override;

  template <class C>
  static void describeControl(Registration<C>& r) {
    r.field("interactable", static_cast<bool C::*>(&UiControl::interactable_))
        .field("targetGraphic", static_cast<Ref<UiGraphic> C::*>(&UiControl::targetGraphic_))
        .field("normalColor", static_cast<Color C::*>(&UiControl::normalColor_))
        .field("pressedColor", static_cast<Color C::*>(&UiControl::pressedColor_))
        .field("disabledColor", static_cast<Color C::*>(&UiControl::disabledColor_))
        .property("pressed", &C::pressed);
  }

 private:
  bool interactable_ = true;
  Ref<UiGraphic> targetGraphic_;
  Color normalColor_{1, 1, 1, 1};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool held_ = false;
  bool inside_ = false;
};

}  // namespace zindelo
