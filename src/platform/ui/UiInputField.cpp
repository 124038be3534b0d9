/*
 * Runs one edit at a time, from ActivateInputField to DeactivateInputField. While focused, each
 * tick pulls the keyboard's text, cuts it to the limit and passes it through setText, which
 * reports a change. Text set from code goes the other way, into the open keyboard, so the next
 * tick does not bring the old text back. refresh then pushes text, caret and placeholder state to
 * the child graphics.
 */
#include "platform/ui/UiInputField.h"

#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/Utf8.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardHandle.h"
#include "platform/ui/UiBindings.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

ZINDELO_REGISTER(UiInputField) {
  UiInputField::describeControl(r);
  r.field("text", &UiInputField::text_)
      .field("characterLimit", &UiInputField::characterLimit_)
      .field("textLabel", &UiInputField::textLabel_)
      .field("placeholder", &UiInputField::placeholder_)
      .field("caretColor", &UiInputField::caretColor_)
      .field("caretBlinkRate", &UiInputField::caretBlinkRate_)
      .field("onValueChanged", &UiInputField::onValueChanged_)
      .field("onEndEdit", &UiInputField::onEndEdit_)
      .field("focused", &UiInputField::focused_)
      .operation("SetText", &UiInputField::setText)
      .operation("ActivateInputField", &UiInputField::ActivateInputField)
      .operation("DeactivateInputField", &UiInputField::DeactivateInputField);
}

std::string UiInputField::limited(std::string text) const {
  if (characterLimit_ > 0) {
    // Counts characters, not bytes, so a multi-byte character is dropped whole. A limit of zero or
    // less cuts nothing.
    while (Utf8::characterCount(text) > static_cast<std::size_t>(characterLimit_))
      Utf8::dropLastCharacter(text);
  }
  return text;
}

void UiInputField::setText(std::string text) {
  std::string before = text_;
  setTextWithoutNotify(std::move(text));
  // Compares after the cut: typing a sixth character into a full field of five leaves text_ as it
  // was, and nothing is reported.
  if (text_ == before) return;
  UiBindings::invoke(onValueChanged_, Json::array({text_}));
  valueChanged_.raise(text_);
}

void UiInputField::setTextWithoutNotify(std::string text) {
  text_ = limited(std::move(text));
  if (focused_ && keyboard_) keyboard_->setText(text_);
  refresh();
}

void UiInputField::setCharacterLimit(int limit) {
  characterLimit_ = limit;
  // Applies a lower limit to the present text at once, without reporting the change.
  setTextWithoutNotify(text_);
}

void UiInputField::ActivateInputField() {
  if (focused_ || !interactable() || !isActiveAndEnabled()) return;
  focused_ = true;
  focusedAt_ = context().time().time;
  // The field keeps the limit in characters; the keyboard only gets the text.
  ScreenKeyboardOptions options;
  if (auto* placeholderLabel = dynamic_cast<UiLabel*>(placeholder_.get())) {
    options.placeholder = placeholderLabel->text();
  }
  if (ScreenKeyboard* keyboard = screenKeyboard()) keyboard_ = keyboard->open(text_, options);
  refresh();
}

void UiInputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is dropped and the keyboard released before the listeners run. A nested or repeated call
  // then returns at the check above, so an edit ends once, and a listener may activate the field
  // again.
  focused_ = false;
  if (keyboard_) keyboard_->close();
  keyboard_.reset();
  refresh();
  UiBindings::invoke(onEndEdit_, Json::array({text_}));
  endEdit_.raise(text_);
}

ScreenKeyboard* UiInputField::screenKeyboard() const {
  Input* input = scene() ? context().service<Input>() : nullptr;
  return input ? &input->keyboard() : nullptr;
}

void UiInputField::refresh() {
  UiControl::refresh();
  if (UiLabel* label = textLabel_.get()) {
    label->setText(text_);
    label->setKeepEndVisible(true);
    bool caretOn = focused_;
    if (caretOn && caretBlinkRate_ > 0 && scene()) {
      // Counted from the moment of focus, so the caret starts visible. At 0.85 blinks per second,
      // 0.5 s gives phase 0.425 (shown) and 1 s gives 0.85 (hidden).
      double phase = (context().time().time - focusedAt_) * caretBlinkRate_;
      caretOn = phase - std::floor(phase) < 0.5;
    }
    label->setCaret(caretOn, caretColor_);
  }
  if (UiGraphic* placeholder = placeholder_.get();
      placeholder && placeholder->enabled() != text_.empty()) {
    placeholder->setEnabled(text_.empty());
  }
}

void UiInputField::pointerClick(const UiPointerEvent&) {
  ActivateInputField();
}

void UiInputField::deselected() {
  DeactivateInputField();
}

void UiInputField::wake() {
  UiControl::wake();
  // Long text is cut off at the field's edges.
  UiRect::on(sceneObject()).clipChildren = true;
}

void UiInputField::tick() {
  if (focused_) {
    // An edit that got no keyboard, for instance without an Input service, ends here on the next
    // tick.
    if (!keyboard_ || !keyboard_->isOpen()) {
      DeactivateInputField();
    } else {
      std::string typed = limited(keyboard_->text());
      if (typed != keyboard_->text()) keyboard_->setText(typed);
      setText(typed);
      // Checked after setText, so the text typed last is stored and reported before the end of the
      // edit is.
      if (keyboard_->done()) DeactivateInputField();
    }
  }
  refresh();
}

void UiInputField::disable() {
  // Ends the edit before the base class disables the control, so onEndEdit is still reported.
  DeactivateInputField();
  UiControl::disable();
}

}  // namespace zindelo
