/*
 * Edits UTF-8 text by character index: the caret and length count characters, and each edit turns
 * them into byte offsets by scanning the string. The length is cached, so every edit to the text
 * adjusts it in step, and the caret stays between 0 and that length.
 */
#include "platform/gui/LineEditor.h"

#include <algorithm>

#include "platform/core/Utf8.h"

namespace zindelo {

// Members initialise in declaration order, so the length counts the clipped text and the caret can
// start from it.
LineEditor::LineEditor(std::string text, int maxLength)
    : text_(clip(text, maxLength)),
      maxLength_(maxLength),
      length_(Utf8::characterCount(text_)),
      caret_(length_) {}

std::string LineEditor::clip(const std::string& text, int maxLength) {
  if (maxLength < 0) return text;
  return text.substr(0, byteOffset(text, static_cast<std::size_t>(maxLength)));
}

// Characters begin at lead bytes, as characterCount counts them.
std::size_t LineEditor::byteOffset(const std::string& text, std::size_t characterIndex) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (Utf8::isContinuationByte(text[at])) continue;
    // In "aéb", index 2 passes both bytes of é and gives offset 3.
    if (seen == characterIndex) return at;
    ++seen;
  }
  return text.size();
}

void LineEditor::setCaret(std::size_t characterIndex) {
  caret_ = std::min(characterIndex, length_);
}

void LineEditor::type(const std::string& typed) {
  for (std::size_t i = 0; i < typed.size();) {
    // A stray continuation byte is not a character: it is skipped alone.
    std::size_t bytes = Utf8::isContinuationByte(typed[i]) ? 1 : Utf8::characterBytes(typed, i);
    auto lead = static_cast<unsigned char>(typed[i]);
    // Characters are handled in order, so a backspace makes room for what follows it even in a
    // full field.
    if (lead == '\b') {
      if (caret_ > 0) {
        std::size_t from = byteOffset(text_, caret_ - 1);
        // Erases the whole character: with the caret at 2 in "aéb", bytes 1 and 2 go.
        text_.erase(from, byteOffset(text_, caret_) - from);
        --caret_;
        --length_;
      }
    } else if (lead >= 0x20 && lead != 0x7F && !Utf8::isContinuationByte(typed[i]) && !full()) {
      text_.insert(byteOffset(text_, caret_), typed, i, bytes);
      ++caret_;
      ++length_;
    }
    i += bytes;
  }
}

void LineEditor::moveLeft() {
  if (caret_ > 0) --caret_;
}

void LineEditor::moveRight() {
  if (caret_ < length_) ++caret_;
}

void LineEditor::deleteForward() {
  if (caret_ >= length_) return;
  std::size_t from = byteOffset(text_, caret_);
  text_.erase(from, byteOffset(text_, caret_ + 1) - from);
  --length_;
}

}  // namespace zindelo
