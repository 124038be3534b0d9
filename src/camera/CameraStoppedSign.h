#pragma once
// The sign over the live view while the camera has stopped on its own and is
// being tried again (CameraFeed::isInterrupted): the sign's object shows only
// then, so the frozen last picture is not taken for a live one. It sits on
// its own object, which stays active to watch. Taps go through the sign (no
// raycast target in it).

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class SceneObject;
class WebCameraController;

class CameraStoppedSign : public Component {
  ZINDELO_COMPONENT(CameraStoppedSign);

 public:
  bool shown() const;

 protected:
  void start() override;
  void tick() override;

 private:
  Ref<WebCameraController> webCamera;
  Ref<SceneObject> sign;
};

}  // namespace zindelo
