/*
 * Keeps the newest handle as the only one that can be shown, closing the one before it on each
 * open.
 */
#include "platform/input/ScreenKeyboard.h"

namespace zindelo {

std::shared_ptr<KeyboardHandle> ScreenKeyboard::open(const std::string& text,
                                                     const ScreenKeyboardOptions& options) {
  if (latest_) latest_->close();
  latest_ = std::make_shared<KeyboardHandle>(text, options);
  ++timesOpened_;
  return latest_;
}

std::shared_ptr<KeyboardHandle> ScreenKeyboard::shown() const {
  // A closed handle stays in latest_, so its open flag has to be asked too.
  return latest_ && latest_->isOpen() ? latest_ : nullptr;
}

}  // namespace zindelo
