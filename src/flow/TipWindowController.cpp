/*
 * Pairs the shared mask with the window's slide: Show raises both and Hide, which both buttons
 * also call, takes both away. The mask is reached through its global instance, and without one the
 * window still slides.
 */
#include "flow/TipWindowController.h"

#include "output/MaskUIController.h"
#include "output/SideWindow.h"

namespace zindelo {

ZINDELO_REGISTER(TipWindowController) {
  r.operation("Show", &TipWindowController::Show)
      .operation("Hide", &TipWindowController::Hide)
      .operation("ApplyBtnClicked", &TipWindowController::ApplyBtnClicked)
      .operation("CancelBtnClicked", &TipWindowController::CancelBtnClicked);
}

void TipWindowController::Show() {
  if (MaskUIController::instance) MaskUIController::instance->Show();
  SideWindow::slideIn(*this, transform());
}

void TipWindowController::Hide() {
  if (MaskUIController::instance) MaskUIController::instance->Hide();
  SideWindow::slideOut(*this, transform());
}

}  // namespace zindelo
