/*
 * Flips its state on a click while interactable, updating the checkmark before the change is
 * reported.
 */
#include "platform/ui/UiToggle.h"

#include "platform/ui/UiBindings.h"

namespace zindelo {

ZINDELO_REGISTER(UiToggle) {
  UiToggle::describeControl(r);
  r.field("isOn", &UiToggle::isOn_)
      .field("checkmark", &UiToggle::checkmark_)
      .field("onValueChanged", &UiToggle::onValueChanged_)
      .operation("SetIsOn", &UiToggle::setIsOn);
}

void UiToggle::setIsOn(bool on) {
  // Setting the present state again reports nothing, so a binding that echoes the value back does
  // not loop.
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  UiBindings::invoke(onValueChanged_, Json::array({isOn_}));
  valueChanged_.raise(isOn_);
}

void UiToggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  refresh();
}

void UiToggle::refresh() {
  UiControl::refresh();
  // UiOverlay refreshes controls on each build, so setEnabled is called only on a real difference.
  if (auto* mark = checkmark_.get(); mark && mark->enabled() != isOn_) mark->setEnabled(isOn_);
}

void UiToggle::pointerClick(const UiPointerEvent&) {
  if (interactable()) setIsOn(!isOn_);
}

}  // namespace zindelo
