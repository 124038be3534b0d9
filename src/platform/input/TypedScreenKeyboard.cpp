#include "platform/input/TypedScreenKeyboard.h"

#include "platform/input/Utf8.h"

namespace zindelo {

void TypedScreenKeyboard::open(const std::string& text, const ScreenKeyboardOptions& options) {
  text_ = text;
  options_ = options;
  visible_ = true;
  done_ = false;
  ++timesOpened_;
}

void TypedScreenKeyboard::takeFrameInput(const std::string& typed, bool confirmed) {
  if (!visible_) return;
  for (char c : typed) {
    if (c == '\b') {
      dropLastCharacter(text_);
    } else if (options_.characterLimit <= 0 || static_cast<int>(text_.size()) < options_.characterLimit) {
      text_ += c;
    }
  }
  if (confirmed) done_ = true;
}

}  // namespace zindelo
