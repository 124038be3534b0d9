#pragma once
// The UI test scene's probe: the widgets' events are bound to its
// operations, and it writes what it heard into its status label, so the
// dump and the screenshot show that clicks, slides and choices arrived.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {

class UiShowcase : public Component {
  ZINDELO_COMPONENT(UiShowcase);

 public:
  void ButtonClicked();
  void ToggleChanged(bool on);
  void SliderChanged(float value);
  void ChoiceChanged(int index);
  void TextChanged(std::string text);
  void TextEdited(std::string text);
  void PaletteClicked(std::string name);

 protected:
  void start() override { show(); }

 private:
  void show();

  Ref<UiLabel> status_;
  int clicks_ = 0;
  bool toggle_ = false;
  float slider_ = 0;
  int choice_ = 0;
  std::string text_;
  std::string edited_;
  std::string palette_;
};

}  // namespace zindelo
