#pragma once
// A keyboard fed by the frame's typed text: characters, "\b" as backspace,
// Return confirms. It serves headless runs and tests as it is (the script
// steps "type" and "key Return"); the window host's variant also switches
// the window system's text input on and off.

#include "platform/input/ScreenKeyboard.h"

namespace zindelo {

class TypedScreenKeyboard : public ScreenKeyboard {
 public:
  void open(const std::string& text, const ScreenKeyboardOptions& options) override;
  bool visible() const override { return visible_; }
  const std::string& text() const override { return text_; }
  void setText(const std::string& text) override { text_ = text; }
  bool done() const override { return done_; }
  void hide() override { visible_ = false; }

  void takeFrameInput(const std::string& typed, bool confirmed) override;
  int timesOpened() const { return timesOpened_; }
  const ScreenKeyboardOptions& options() const { return options_; }

 private:
  std::string text_;
  ScreenKeyboardOptions options_;
  bool visible_ = false;
  bool done_ = false;
  int timesOpened_ = 0;
};

}  // namespace zindelo
