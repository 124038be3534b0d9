#pragma once
// tracken for the image target "ps1" alone: shows `a1` while "ps1" is in the
// tracker's active list, hidden otherwise, set every frame. With tracken
// driving the same object, both set it from the same list, so they agree.

#include "platform/ar/TrackableStatusHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class ImageTargetTrackable;

class tracken1 : public Component, public TrackableStatusHandler {
  ZINDELO_COMPONENT(tracken1);

 public:
  void OnTrackableStateChanged(TrackableStatus previousStatus, TrackableStatus newStatus) override;

  Ref<SceneObject> a1;

 protected:
  void start() override;
  void tick() override;

 private:
  Ref<ImageTargetTrackable> mTrackableBehaviour;
  bool b1 = false;
};

}  // namespace zindelo
