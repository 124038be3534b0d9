/*
 * Computes two poses for one plane, its corner and the full view, and moves between them. start
 * measures the view and the object MainPlane and stores both poses; showItem and hideItem only
 * tween to the stored values. changeTranformByCameraMode rewrites both stored scales with the new
 * mirror sign and applies the one that isSelected picks, so later tweens keep the right facing. It
 * uses sizes that start computes.
 */
#include "flow/ItemPlaneController.h"

#include "flow/ViewMeasures.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

namespace zindelo {

using TAMSO::CameraMode;
using TAMSO::PoivtMode;

ZINDELO_REGISTER(ItemPlaneController) {
  r.field("perItemSplitWidth", &ItemPlaneController::perItemSplitWidth)
      .field("perItemSplitHeight", &ItemPlaneController::perItemSplitHeight)
      .field("e_ItemPoivtMode", &ItemPlaneController::e_ItemPoivtMode)
      .field("e_DurationTime", &ItemPlaneController::e_DurationTime)
      .field("orgScaleVec", &ItemPlaneController::orgScaleVec)
      .field("orgPosVec", &ItemPlaneController::orgPosVec)
      .field("targetPlaneScale", &ItemPlaneController::targetPlaneScale)
      .field("targetPlaneShowScale", &ItemPlaneController::targetPlaneShowScale)
      .field("targetPlanePos", &ItemPlaneController::targetPlanePos)
      .field("itemWidth", &ItemPlaneController::itemWidth)
      .field("itemHeight", &ItemPlaneController::itemHeight)
      .field("isSelected", &ItemPlaneController::isSelected)
      .operation("showItem", &ItemPlaneController::showItem)
      .operation("hideItem", &ItemPlaneController::hideItem)
      .operation("changeTranformByCameraMode", &ItemPlaneController::changeTranformByCameraMode);
}

namespace {

// The two turns of the 10 x 10 plane: the front camera's picture shows
// mirrored, the back camera's upright.
const glm::vec3 kFrontEuler{0, 90, -90};
const glm::vec3 kBackEuler{0, -90, 90};

// The centre of one quarter of the view, with the origin in the middle: a view 8 wide and 6 high
// gives (2, -1.5, 0) for BRMode. Other modes get the middle of the view.
glm::vec3 cornerPosition(PoivtMode corner, const ViewMeasures& view) {
  float x = view.width / 4, y = view.height / 4;
  switch (corner) {
    case PoivtMode::TLMode:
      return {-x, y, 0};
    case PoivtMode::TRMode:
      return {x, y, 0};
    case PoivtMode::BLMode:
      return {-x, -y, 0};
    case PoivtMode::BRMode:
      return {x, -y, 0};
    default:
      return {0, 0, 0};
  }
}

}  // namespace

void ItemPlaneController::start() {
  ViewMeasures view = viewMeasuresOf(*this);
  if (SceneObject* mainPlane = scene()->find("MainPlane")) {
    targetPlaneScale = mainPlane->transform().localScale();
    glm::vec3 at = mainPlane->transform().position();
    targetPlanePos = {at.x, at.y, transform().position().z - 1};
  } else {
    Log::warning(
        "ItemPlaneController: there is no scene object 'MainPlane'; the preview keeps "
        "the plane where it is");
    targetPlaneScale = transform().localScale();
    // Without a main plane the plane's own scale and position stand in as the target, so the
    // fields still hold usable values.
    targetPlanePos = transform().position();
  }
  const glm::vec3& s = targetPlaneScale;
  // The quarter turn puts local x along the view's height and local z along its width, so the main
  // plane's x and z swap: (0.8, 1, 0.6) becomes (0.6, 1, -0.8). The minus is the front camera's
  // mirror, which start assumes.
  targetPlaneShowScale = {s.z, s.y, -s.x};

  // In scale units, where 1 is ten world units. A view 8 wide gives a gap of 0.04 and an itemWidth
  // of (0.8 - 0.04) / 2 = 0.38, a plane 3.8 wide in a quarter 4 wide.
  float gap = view.width / 200;
  perItemSplitWidth = perItemSplitHeight = gap;
  itemWidth = (view.width / 10 - gap) / 2;
  itemHeight = (view.height / 10 - gap) / 2;
  transform().setLocalScale({itemHeight, 1, -itemWidth});
  transform().setLocalEulerAngles(kFrontEuler);

  // The same gap in world units, ten times the value above. The item sizes are already computed,
  // so this does not change them.
  perItemSplitWidth = perItemSplitHeight = view.width / 20;
  transform().setLocalPosition(cornerPosition(e_ItemPoivtMode, view));
  // Read back after the layout is applied, as hideItem returns to these. The scale is local but
  // the position is in world space, which is what tweenTo expects.
  orgScaleVec = transform().localScale();
  orgPosVec = transform().position();
}

// Scale and move run side by side with the same duration and ease, so the plane grows and travels
// as one motion. With no tween service it keeps its pose.
void ItemPlaneController::tweenTo(const glm::vec3& scale, const glm::vec3& worldPosition) {
  TweenRunner* tweens = context().service<TweenRunner>();
  if (!tweens) return;
  tweens->scale(transform(), scale, e_DurationTime).setEase(Ease::InOutQuad);
  tweens->move(transform(), worldPosition, e_DurationTime).setEase(Ease::InOutQuad);
}

void ItemPlaneController::showItem() {
  tweenTo(targetPlaneShowScale, targetPlanePos);
  // Set as the tween begins, not when it ends, so a camera change on the way already picks the
  // full-view scale.
  isSelected = true;
}

void ItemPlaneController::hideItem() {
  tweenTo(orgScaleVec, orgPosVec);
  isSelected = false;
}

// DEFAULT counts as front. With itemHeight 0.28 and itemWidth 0.38 the corner scale is (0.28, 1,
// -0.38) for the front camera and (0.28, 1, 0.38) for the back. Scale and turn change at once,
// without a tween; the position stays.
void ItemPlaneController::changeTranformByCameraMode(CameraMode mode) {
  const glm::vec3& s = targetPlaneScale;
  bool front = mode == CameraMode::DEFAULT || mode == CameraMode::FRONT;
  // The sign of the third scale component mirrors the picture.
  float mirror = front ? -1.0f : 1.0f;
  targetPlaneShowScale = {s.z, s.y, mirror * s.x};
  orgScaleVec = {itemHeight, 1, mirror * itemWidth};
  transform().setLocalScale(isSelected ? targetPlaneShowScale : orgScaleVec);
  transform().setLocalEulerAngles(front ? kFrontEuler : kBackEuler);
}

}  // namespace zindelo
