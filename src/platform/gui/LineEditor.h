#pragma once
// The editing of one single-line text field: a caret between characters,
// typing (a frame's typed text, "\b" as backspace) and a limit counted in
// characters (UTF-8 code points), not bytes. No GUI library involved, so the
// rules are the same whatever draws the field.

#include <cstddef>
#include <string>

namespace zindelo {

class LineEditor {
 public:
  static constexpr int kNoLimit = -1;

  // Text longer than the limit is cut to it; the caret starts at the end.
  LineEditor(std::string text, int maxLength = kNoLimit);

  const std::string& text() const { return text_; }
  // In characters from the start.
  std::size_t caret() const { return caret_; }
  std::size_t length() const { return length_; }
  void setCaret(std::size_t characterIndex);

  // Inserts at the caret up to the limit; "\b" removes the character before the caret, other
  // control characters (newlines, tabs) are dropped: the field is one line.
  void type(const std::string& typed);
  void moveLeft();
  void moveRight();
  // Removes the character after the caret.
  void deleteForward();

  // The first `maxLength` characters of a text (all of it without a limit).
  static std::string clip(const std::string& text, int maxLength);
  // The byte offset of a character index (the end when past it).
  static std::size_t byteOffset(const std::string& text, std::size_t characterIndex);

 private:
  bool full() const { return maxLength_ >= 0 && length_ >= static_cast<std::size_t>(maxLength_); }

  std::string text_;
  int maxLength_;
  std::size_t length_;
  std::size_t caret_;
};

}  // namespace zindelo
