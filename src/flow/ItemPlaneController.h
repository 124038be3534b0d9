#pragma once
// One effect plane of the filter wall: lays itself out in its corner on
// start and again whenever the screen changes size, tweens to the full view
// (the main plane's place, one unit nearer the camera) and back, and turns
// and mirrors itself for the camera facing. A tween under way ends at the
// places of the current layout, so a resize or a camera switch during it
// still lands the plane where it belongs.

#include <glm/vec3.hpp>

#include "common/TamsoEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class ItemPlaneController : public Component {
  ZINDELO_COMPONENT(ItemPlaneController);

 public:
  TAMSO::PoivtMode poivtMode() const { return e_ItemPoivtMode; }
  bool selected() const { return isSelected; }

  void showItem();
  void hideItem();
  void changeTranformByCameraMode(TAMSO::CameraMode mode);

 protected:
  void start() override;

 private:
  // The corner, the sizes and the full-view targets for the screen as it is now, then the
  // plane at its place unless a tween is taking it there.
  void layOut();
  // The scales and the turn of the current facing.
  void faceCamera();
  void placeNow();
  // Tweens from where the plane is to its preview place, or its wall place.
  void tweenToPlace(bool preview);

  float perItemSplitWidth = 0;
  float perItemSplitHeight = 0;
  TAMSO::PoivtMode e_ItemPoivtMode = TAMSO::PoivtMode::NONE;
  float e_DurationTime = 0.5f;
  glm::vec3 orgScaleVec{1};
  glm::vec3 orgPosVec{0};
  glm::vec3 targetPlaneScale{1};
  glm::vec3 targetPlaneShowScale{1};
  glm::vec3 targetPlanePos{0};
  float itemWidth = 0;
  float itemHeight = 0;
  bool isSelected = false;
  bool mirrored_ = true;  // the front camera's picture, as at start
  bool tweening_ = false;
  unsigned tween_ = 0;  // the running tween's number; an older one gives way
};

}  // namespace zindelo
