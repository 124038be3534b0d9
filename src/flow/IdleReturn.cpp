/*
 * Runs a small two-state timer in tick: it counts time since the last input, and once the wait is
 * over it calls pressNext at intervals until that returns false. pressNext keeps no memory of
 * earlier presses; it looks at what is open now and closes the topmost thing, so the order of its
 * checks is the order of the way back.
 */
#include "flow/IdleReturn.h"

#include "flow/AppManager.h"
#include "flow/VideoRecorder.h"
#include "output/PhotoController.h"
#include "platform/core/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/native/ApplicationService.h"
#include "platform/native/ShareSheet.h"

namespace zindelo {

using TAMSO::PAGEMODE;

ZINDELO_REGISTER(IdleReturn) {
  r.field("idleSeconds", &IdleReturn::idleSeconds)
      .field("recorder", &IdleReturn::recorder)
      .property("waitSeconds", [](const IdleReturn& idle) { return idle.waitSeconds(); })
      .property("returning", [](const IdleReturn& idle) { return idle.returning(); });
}

double IdleReturn::waitSeconds() const {
  const auto* application = context().service<ApplicationService>();
  double app = application ? application->kiosk().idleSeconds : 0;
  // A positive app value wins over the field: app 0 and field 90 give 90, app 30 and field 90 give
  // 30. With both at 0 the result is 0, which tick takes as never.
  return app > 0 ? app : idleSeconds;
}

void IdleReturn::start() {
  // Counts the first wait from the scene's start; from 0, a scene started late could begin its
  // return at once.
  lastInputAt_ = context().time().time;
}

void IdleReturn::tick() {
  const double now = context().time().time;
  const Input* input = context().service<Input>();
  if (input && input->anyInput()) {
    lastInputAt_ = now;
    returning_ = false;
    return;
  }
  const double wait = waitSeconds();
  if (!returning_) {
    if (wait <= 0 || now - lastInputAt_ < wait) return;
    returning_ = true;
    // Due now, so the first press falls in this same tick and only later ones wait for the gap.
    nextPressAt_ = now;
  }
  if (now < nextPressAt_) return;
  if (pressNext()) {
    nextPressAt_ = now + kPressGapSeconds;
  } else {
    // Nothing was left to press, so a whole new wait must pass before the next try.
    returning_ = false;
    lastInputAt_ = now;
  }
}

bool IdleReturn::pressNext() {
  AppManager* app = AppManager::instance.get();
  if (!app) return false;
  PhotoController* photo = PhotoController::instance.get();
  // Waiting is a press of its own: the return goes on once the save or the clip is done.
  if ((photo && photo->isSaving()) || (recorder && recorder->isRecording())) return true;
  // The share sheet's offer lies over everything: its cancel, as the sheet's own button does.
  if (auto* sheet = context().service<ShareSheet>(); sheet && sheet->offer()) {
    sheet->cancel();
    return true;
  }
  if (photo && photo->isSharePanelShown()) {
    photo->HideSharePanel();
    return true;
  }
  switch (app->pageMode()) {
    case PAGEMODE::DECORATE_STICKER:
    case PAGEMODE::DECORATE_FRAME:
    case PAGEMODE::DECORATE_TEXT:
      app->CancelBtnClicked();
      return true;
    case PAGEMODE::DECORATE_MENU:
      app->BackBtnClicked();
      return true;
    case PAGEMODE::FLITER_PREVIEW:
      app->showMediaItem();
      return true;
    default:
      return false;
  }
}

}  // namespace zindelo
