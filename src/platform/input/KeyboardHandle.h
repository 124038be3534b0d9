#pragma once
// One open of the on-screen keyboard, kept by whoever opened it: the text
// being edited and whether the user confirmed it. The text already holds
// the frame's backspaces; its reader must not apply "\b" again.

#include <string>

namespace zindelo {

struct ScreenKeyboardOptions {
  bool autocorrection = true;
  bool multiline = false;
  bool secure = false;
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit
};

class KeyboardHandle {
 public:
  KeyboardHandle(std::string text, ScreenKeyboardOptions options)
      : text_(std::move(text)), options_(std::move(options)) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const ScreenKeyboardOptions& options() const { return options_; }
  bool done() const { return done_; }
  void markDone() { done_ = true; }
  // Closed by its owner, or by a later open that took the keyboard over.
  bool isOpen() const { return open_; }
  void close() { open_ = false; }

 private:
  std::string text_;
  ScreenKeyboardOptions options_;
  bool done_ = false;
  bool open_ = true;
};

}  // namespace zindelo
