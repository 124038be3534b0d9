#pragma once
// The on-screen keyboard: opened with a text, edited by the user, polled
// for its text and its done status (the user confirmed), then hidden.
// On desktops and headless the typing comes from the frame's input
// (TypedScreenKeyboard).

#include <string>

namespace zindelo {

struct ScreenKeyboardOptions {
  bool autocorrection = true;
  bool multiline = false;
  bool secure = false;
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit
};

class ScreenKeyboard {
 public:
  virtual ~ScreenKeyboard() = default;
  virtual void open(const std::string& text, const ScreenKeyboardOptions& options) = 0;
  virtual bool visible() const = 0;
  virtual const std::string& text() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual bool done() const = 0;
  virtual void hide() = 0;
  // The frame's typed characters and whether Return went down, at the start of the frame.
  virtual void takeFrameInput(const std::string& typed, bool confirmed) = 0;
};

}  // namespace zindelo
