/*
 * Each tick turns the tracker's active list into two flags and the flags into the visibility of
 * two objects. The scan, the registration and the switching are free functions, because `tracken1`
 * uses them as well.
 */
#include "startup/tracken.h"

#include "platform/ar/ArTrackerService.h"
#include "platform/ar/ImageTargetTrackable.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

ZINDELO_REGISTER(tracken) {
  r.field("mTrackableBehaviour", &tracken::mTrackableBehaviour)
      .field("a1", &tracken::a1)
      .field("a2", &tracken::a2)
      .field("b1", &tracken::b1)
      .field("b2", &tracken::b2)
      .operation("OnTrackableStateChanged", &tracken::OnTrackableStateChanged);
}

void scanActiveTrackables(const Component& reaction,
                          const std::function<void(const std::string& name)>& seen) {
  const auto* tracker = reaction.context().service<ArTrackerService>();
  // Without a tracker `seen` is not called, so a caller that cleared its flags first ends up
  // hiding its objects.
  if (!tracker) return;
  for (const ActiveTrackable& trackable : tracker->activeTrackables()) {
    Log::info("Trackable: " + trackable.name);
    seen(trackable.name);
  }
}

ImageTargetTrackable* registerWithOwnTrackable(Component& reaction,
                                               TrackableStatusHandler& handler) {
  auto* trackable = reaction.getComponent<ImageTargetTrackable>();
  if (trackable) trackable->registerTrackableEventHandler(handler);
  return trackable;
}

void showWhile(const Ref<SceneObject>& content, bool shown) {
  if (content) content->setActive(shown);
}

void tracken::start() {
  mTrackableBehaviour = registerWithOwnTrackable(*this, *this);
}

// Everything follows from the per-frame scan; the status changes need no answer.
void tracken::OnTrackableStateChanged(TrackableStatus, TrackableStatus) {}

void tracken::tick() {
  // The scan can only raise the flags, so they are cleared first; otherwise a target once seen
  // would stay shown after it is lost.
  b1 = false;
  b2 = false;
  scanActiveTrackables(*this, [this](const std::string& name) {
    if (name == "ps1") b1 = true;
    if (name == "pa2") b2 = true;
  });
  // Switched after the whole scan, so the order of the list does not matter.
  showWhile(a1, b1);
  showWhile(a2, b2);
}

}  // namespace zindelo
