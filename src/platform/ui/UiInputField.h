#pragma once
// A single-line text field. A tap focuses it: it opens the on-screen
// keyboard (on desktops and headless, the frame's typed text feeds it) and
// takes what is typed, at most characterLimit characters (0: no limit),
// showing it in its text label with a blinking caret. Every change is
// reported to onValueChanged (with [text]) and valueChangedEvent(). Return,
// a press elsewhere, hiding the keyboard or deactivating the field ends the
// edit: onEndEdit (with [text]) and endEditEvent(). The placeholder graphic
// shows while the text is empty.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/OperationBinding.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {

class KeyboardHandle;
class ScreenKeyboard;

class UiInputField : public UiControl {
  ZINDELO_COMPONENT(UiInputField);

 public:
  const std::string& text() const { return text_; }
  // Cut to the limit; reported when it changes.
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);
  bool focused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  Event<const std::string&>& valueChangedEvent() { return valueChanged_; }
  Event<const std::string&>& endEditEvent() { return endEdit_; }

  void refresh() override;
  void pointerClick(const UiPointerEvent& event) override;
  void deselected() override;

 protected:
  void wake() override;
  void tick() override;
  void disable() override;

 private:
  std::string limited(std::string text) const;
  // The engine's on-screen keyboard; null outside a live scene.
  ScreenKeyboard* screenKeyboard() const;

  std::string text_;
  std::shared_ptr<KeyboardHandle> keyboard_;  // this edit's open of the keyboard
  int characterLimit_ = 0;
  Ref<UiLabel> textLabel_;
  Ref<UiGraphic> placeholder_;
  Color caretColor_{0.196f, 0.196f, 0.196f, 1};
  float caretBlinkRate_ = 0.85f;  // blinks per second; 0: steady
  std::vector<OperationBinding> onValueChanged_;
  std::vector<OperationBinding> onEndEdit_;
  bool focused_ = false;
  double focusedAt_ = 0;
  Event<const std::string&> valueChanged_;
  Event<const std::string&> endEdit_;
};

}  // namespace zindelo
