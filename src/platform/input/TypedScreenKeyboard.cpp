/*
 * Applies a frame's typed text to the handle on show, editing a copy character by character and
 * storing it once at the end.
 */
#include "platform/input/TypedScreenKeyboard.h"

#include "platform/core/Utf8.h"

namespace zindelo {

void TypedScreenKeyboard::type(const std::string& typed) {
  auto handle = shown();
  if (!handle) return;
  std::string text = handle->text();
  const int limit = handle->options().characterLimit;
  for (std::size_t i = 0; i < typed.size();) {
    if (typed[i] == '\b') {
      Utf8::dropLastCharacter(text);
      ++i;
      continue;
    }
    // Whole characters only, so a limit never splits one.
    std::size_t end = i + Utf8::characterBytes(typed, i);
    // The limit is tested per character as the text changes: with limit 3 and "ab", typing "cd", a
    // backspace and "e" adds c, drops d, removes c and ends as "abe".
    if (limit <= 0 || Utf8::characterCount(text) < static_cast<std::size_t>(limit)) {
      text.append(typed, i, end - i);
    }
    i = end;
  }
  handle->setText(std::move(text));
}

void TypedScreenKeyboard::pressDone() {
  if (auto handle = shown()) handle->markDone();
}

void TypedScreenKeyboard::takeFrameInput(const std::string& typed, bool confirmed) {
  // Text goes in before the confirmation, so a handle marked done already holds what was typed in
  // the same frame.
  type(typed);
  if (confirmed) pressDone();
}

}  // namespace zindelo
