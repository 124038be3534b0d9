// Typed text and UTF-8: decoding for layout, and the on-screen keyboard's
// typing (characters, "\b" as backspace, a character limit). The first
// byte, when there is one, sets the limit (0: none); the rest is typed, in
// two frames split at the middle, into a field that starts with that text.
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Utf8.h"
#include "platform/input/TypedScreenKeyboard.h"

ZINDELO_FUZZ_TARGET(Utf8) {
  using zindelo::Utf8;
  std::string text(zindelo::fuzz::text(bytes));
  (void)Utf8::decode(text);
  (void)Utf8::characterCount(text);
  for (std::size_t at = 0; at < text.size(); at += Utf8::characterBytes(text, at)) {
  }
  for (std::string rest = text; !rest.empty();) Utf8::dropLastCharacter(rest);

  if (text.empty()) return;
  zindelo::ScreenKeyboardOptions options;
  options.characterLimit = static_cast<unsigned char>(text.front()) % 16;
  std::string typed = text.substr(1);
  zindelo::TypedScreenKeyboard keyboard;
  auto handle = keyboard.open(typed, options);
  keyboard.takeFrameInput(typed.substr(0, typed.size() / 2), false);
  keyboard.takeFrameInput(typed.substr(typed.size() / 2), true);
  (void)Utf8::decode(handle->text());
}
