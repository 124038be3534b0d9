#pragma once
// Shows `a1` while the image target "ps1" is in the tracker's active list and
// `a2` while "pa2" is, hidden otherwise. The list is scanned every frame and
// both objects are set every frame, so they follow tracking within a frame and
// override anything else that switches them. Registers with the trackable on
// its own object, when there is one, but reacts to nothing it hears from it.

#include <functional>
#include <string>

#include "platform/ar/TrackableStatusHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class ImageTargetTrackable;

class tracken : public Component, public TrackableStatusHandler {
  ZINDELO_COMPONENT(tracken);

 public:
  void OnTrackableStateChanged(TrackableStatus previousStatus, TrackableStatus newStatus) override;

  Ref<SceneObject> a1;
  Ref<SceneObject> a2;

 protected:
  void start() override;
  void tick() override;

 private:
  Ref<ImageTargetTrackable> mTrackableBehaviour;
  bool b1 = false;
  bool b2 = false;
};

// The scan the target reactions share: one info line "Trackable: NAME" per
// trackable active in this frame, in the tracker's order, each name handed to
// `seen`. A run without a tracker has none.
void scanActiveTrackables(const Component& reaction,
                          const std::function<void(const std::string& name)>& seen);

// The trackable on the reaction's object, registered with; null when there is none.
ImageTargetTrackable* registerWithOwnTrackable(Component& reaction,
                                               TrackableStatusHandler& handler);

// Shows or hides a driven object; an unset one is skipped.
void showWhile(const Ref<SceneObject>& content, bool shown);

}  // namespace zindelo
