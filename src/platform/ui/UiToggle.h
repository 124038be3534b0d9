#pragma once
// An on/off switch: a tap flips isOn and reports the new state, first to
// the onValueChanged bindings (with [isOn] unless they fix their own args),
// then to valueChangedEvent(); isOn already holds the new state when they
// run. The checkmark graphic is shown while it is on.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/OperationBinding.h"
#include "platform/ui/UiControl.h"

namespace zindelo {

class UiToggle : public UiControl {
  ZINDELO_COMPONENT(UiToggle);

 public:
  bool isOn() const { return isOn_; }
  // Reports the change when the state changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  Event<bool>& valueChangedEvent() { return valueChanged_; }
  std::vector<OperationBinding>& onValueChanged() { return onValueChanged_; }

  void refresh() override;
  void pointerClick(const UiPointerEvent& event) override;

 private:
  bool isOn_ = true;
  Ref<UiGraphic> checkmark_;
  std::vector<OperationBinding> onValueChanged_;
  Event<bool> valueChanged_;
};

}  // namespace zindelo
