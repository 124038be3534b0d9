#pragma once
// The on-screen keyboard: each open returns its own handle, polled for its
// text and done status and closed by its owner. A later open takes the
// keyboard over (the earlier handle reads as closed), so closing an old
// handle never hides a keyboard someone else opened since. On desktops and
// headless the typing comes from the frame's input (TypedScreenKeyboard).

#include <memory>
#include <string>

#include "platform/input/KeyboardHandle.h"

namespace zindelo {

class ScreenKeyboard {
 public:
  virtual ~ScreenKeyboard() = default;

  std::shared_ptr<KeyboardHandle> open(const std::string& text,
                                       const ScreenKeyboardOptions& options);
  // The handle the keyboard shows; null once it is closed.
  std::shared_ptr<KeyboardHandle> shown() const;
  bool visible() const { return shown() != nullptr; }
  int timesOpened() const { return timesOpened_; }

  // The frame's typed characters and whether Return went down, at the start of the frame.
  virtual void takeFrameInput(const std::string& typed, bool confirmed) = 0;

 private:
  std::shared_ptr<KeyboardHandle> latest_;
  int timesOpened_ = 0;
};

}  // namespace zindelo
