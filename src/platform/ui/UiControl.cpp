/*
 * Keeps the press state that the pointer calls report and turns it into the target graphic's tint,
 * recomputed from scratch by refresh(), with disabled taking precedence over pressed.
 */
#include "platform/ui/UiControl.h"

#include "platform/ui/UiRect.h"

namespace zindelo {

void UiControl::setInteractable(bool interactable) {
  interactable_ = interactable;
  refresh();
}

void UiControl::refresh() {
  UiGraphic* graphic = targetGraphic_.get();
  if (!graphic) return;
  graphic->setTint(!interactable_ ? disabledColor_ : pressed() ? pressedColor_ : normalColor_);
}

void UiControl::pointerDown(const UiPointerEvent&) {
  held_ = true;
  inside_ = true;
  refresh();
}

void UiControl::pointerInside(bool inside) {
  inside_ = inside;
  refresh();
}

void UiControl::pointerUp(const UiPointerEvent&) {
  held_ = false;
  refresh();
}

void UiControl::wake() {
  UiRect::on(sceneObject());
  // A graphic assigned by the scene file is kept.
  if (!targetGraphic_) targetGraphic_ = sceneObject().getComponent<UiGraphic>();
  refresh();
}

void UiControl::disable() {
  // The event system skips disabled components, so no pointerUp would arrive to end the hold.
  held_ = false;
  refresh();
}

}  // namespace zindelo
