#pragma once
// A keyboard fed by the frame's typed text: characters, "\b" as backspace,
// Return confirms. It serves headless runs and tests as it is (the script
// steps "type" and "key Return", or type() and pressDone() directly); the
// window host switches the window system's text input on while it shows.

#include "platform/input/ScreenKeyboard.h"

namespace zindelo {

class TypedScreenKeyboard : public ScreenKeyboard {
 public:
  // Into the shown handle; nothing happens while none is shown.
  void type(const std::string& typed);
  void pressDone();

  void takeFrameInput(const std::string& typed, bool confirmed) override;
};

}  // namespace zindelo
