#include "startup/q.h"

#include "platform/core/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/native/ApplicationService.h"

namespace zindelo {

ZINDELO_REGISTER(q) {
  r.operation("Quit", &q::Quit);
}

void q::tick() {
  const Input* input = context().service<Input>();
  const auto* application = context().service<ApplicationService>();
  // A kiosk ends only by the host's key chord: a visitor's Escape must not close the booth.
  if (application && application->kiosk().kiosk) return;
  // The press itself, not the key held: one press quits.
  if (input && input->keyWentDown(KeyCode::Escape)) Quit();
}

void q::Quit() {
  if (auto* application = context().service<ApplicationService>()) application->quit();
}

}  // namespace zindelo
