#pragma once
// A drop-down list: shows the chosen option in its caption label; a tap
// opens the list of options below it (above it when there is no room
// below), a tap on an option chooses it and closes the list, a tap anywhere
// else (the drop-down itself included) closes it. A new choice is reported
// with its position from 0: to the onValueChanged bindings (with [value])
// and to valueChangedEvent(). Choosing the option already chosen reports
// nothing.
//
// The list is built when it opens, as children of the drop-down, so it can
// be found and tapped like any element: "List", with "Item 0", "Item 1"...
// each holding a "Label". It sits in the canvas's top layer and is modal.

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/OperationBinding.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {

class UiDropdown : public UiControl {
  ZINDELO_COMPONENT(UiDropdown);

 public:
  const std::vector<std::string>& options() const { return options_; }
  void setOptions(std::vector<std::string> options);
  int value() const { return value_; }
  // Clamped to the options; reported when it changes.
  void setValue(int value);
  void setValueWithoutNotify(int value);
  Event<int>& valueChangedEvent() { return valueChanged_; }
  std::vector<OperationBinding>& onValueChanged() { return onValueChanged_; }

  bool isOpen() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  SceneObject* list() const { return list_.get(); }

  void refresh() override;
  void pointerClick(const UiPointerEvent& event) override;

 protected:
  void disable() override;

 private:
  int constrained(int value) const;
  void choose(int index);
  void buildItem(SceneObject& list, int index, float height, const UiLabel* caption);

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<UiLabel> captionLabel_;
  std::vector<OperationBinding> onValueChanged_;
  float itemHeight_ = 0;    // canvas units; 0: the drop-down's own height
  float itemFontSize_ = 0;  // 0: the caption's
  float itemPadding_ = 20;  // canvas units left and right of an option's text
  Color listColor_{0.96f, 0.96f, 0.96f, 1};
  Color itemColor_{1, 1, 1, 1};
  Color chosenItemColor_{0.82f, 0.89f, 1, 1};
  Color itemTextColor_{0.196f, 0.196f, 0.196f, 1};
  Ref<SceneObject> list_;
  Event<int> valueChanged_;
};

}  // namespace zindelo
