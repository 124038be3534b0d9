#pragma once
// One effect plane of the filter wall: lays itself out in its corner on
// start, tweens to the full view (the main plane's place, one unit nearer
// the camera) and back, and turns and mirrors itself for the camera facing.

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
  void tweenTo(const glm::vec3& scale, const glm::vec3& worldPosition);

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
};

}  // namespace zindelo
