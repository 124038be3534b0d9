/*
 * Sends taps and the registered Click operation through one check, needed because a control that
 * is not interactable still receives the pointer's click.
 */
#include "platform/ui/UiButton.h"

#include "platform/ui/UiBindings.h"

namespace zindelo {

ZINDELO_REGISTER(UiButton) {
  UiButton::describeControl(r);
  r.field("onClick", &UiButton::onClick_).operation("Click", &UiButton::Click);
}

void UiButton::Click() {
  if (!interactable() || !isActiveAndEnabled()) return;
  UiBindings::invoke(onClick_);
  click_.raise();
}

void UiButton::pointerClick(const UiPointerEvent&) {
  Click();
}

}  // namespace zindelo
