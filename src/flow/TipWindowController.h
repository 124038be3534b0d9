#pragma once
// The tip window that asks what to do with pending edits: it slides in from
// the right over the dimming mask and out again. It sits on the window's own
// UI rectangle, hidden to start with, and keeps no state.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class TipWindowController : public Component {
  ZINDELO_COMPONENT(TipWindowController);

 public:
  void Show();
  // Harmless when the window is not shown: it slides to where it already is.
  void Hide();
  // The window's own buttons only close it; the page-mode controller applies or discards.
  void ApplyBtnClicked() { Hide(); }
  void CancelBtnClicked() { Hide(); }
};

}  // namespace zindelo
