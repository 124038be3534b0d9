#include "platform/input/TypedScreenKeyboard.h"

#include "platform/core/Utf8.h"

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
  for (std::size_t i = 0; i < typed.size();) {
    if (typed[i] == '\b') {
      Utf8::dropLastCharacter(text_);
      ++i;
      continue;
    }
    // Whole characters only, so a limit never splits one.
    std::size_t end = i + Utf8::characterBytes(typed, i);
    if (options_.characterLimit <= 0 ||
        Utf8::characterCount(text_) < static_cast<std::size_t>(options_.characterLimit)) {
      text_.append(typed, i, end - i);
    }
    i = end;
  }
  if (confirmed) done_ = true;
}

}  // namespace zindelo
