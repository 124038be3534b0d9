/*
 * Turns save and share events into a brief text on the object's label. The handlers are bound from
 * enable to disable, and both end in show, which sets the text and restarts the routine that fades
 * the label's alpha.
 */
#include "output/SaveNotice.h"

#include <filesystem>

#include "output/ImagePickAndSave.h"
#include "output/PhotoController.h"
#include "platform/core/EngineContext.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiLabel.h"

namespace zindelo {

ZINDELO_REGISTER(SaveNotice) {
  r.field("fadeSeconds", &SaveNotice::fadeSeconds)
      .field("holdSeconds", &SaveNotice::holdSeconds)
      .operation("Saved", &SaveNotice::Saved)
      .operation("NotSaved", &SaveNotice::NotSaved);
}

void SaveNotice::enable() {
  ImagePickAndSave::SaveCompleted.add(this, &SaveNotice::Saved);
  ImagePickAndSave::SaveFailed.add(this, &SaveNotice::NotSaved);
  PhotoController::ShareFailed.add(this, &SaveNotice::NotSaved);
}

void SaveNotice::disable() {
  ImagePickAndSave::SaveCompleted.remove({this, &SaveNotice::Saved});
  ImagePickAndSave::SaveFailed.remove({this, &SaveNotice::NotSaved});
  PhotoController::ShareFailed.remove({this, &SaveNotice::NotSaved});
}

void SaveNotice::Saved(std::string path) {
  // Keeps the last two folders: "/a/Pictures/Trip/x.png" reads "Saved to Pictures/Trip".
  const std::filesystem::path album = std::filesystem::path(path).parent_path();
  show("Saved to " + (album.parent_path().filename() / album.filename()).string());
}

void SaveNotice::NotSaved(std::string text) {
  show(text);
}

void SaveNotice::show(const std::string& text) {
  auto* label = getComponent<UiLabel>();
  if (!label) return;
  label->setText(text);
  // Ends an earlier note's wait, whose fade-out would otherwise hide this text too soon.
  stopAllRoutines();
  startRoutine(showNote());
}

Routine SaveNotice::showNote() {
  TweenRunner* tweens = context().service<TweenRunner>();
  auto* label = getComponent<UiLabel>();
  if (!tweens || !label) co_return;
  tweens->alpha(*label, 1.0f, fadeSeconds);
  // The fade-in is not awaited, so its time is added to the hold: 0.25 + 1.6 = 1.85 s by default.
  co_await WaitSeconds{fadeSeconds + holdSeconds};
  // Looked up again because the label may have gone during the wait.
  if (auto* still = getComponent<UiLabel>()) tweens->alpha(*still, 0.0f, fadeSeconds);
}

}  // namespace zindelo
