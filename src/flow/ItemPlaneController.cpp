/*
 * Works out two places for the plane, its corner of the wall and the full view, and moves it
 * between them. layOut fills in the positions and sizes, faceCamera makes signed scales and a
 * rotation of them, and placeNow or a tween applies the result. isSelected says which of the two
 * places holds. While a tween runs, a layout or camera change replaces its targets and leaves the
 * moving to it.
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
  // e_ItemPoivtMode, e_DurationTime and isSelected are the settings here; start computes the other
  // fields anew, so a value given to them does not last.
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

// The centre of one quarter of the view: for a view 8 wide and 6 high, TRMode gives (2, 1.5, 0). A
// mode that names no corner gives the middle.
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
  if (!scene()->find("MainPlane")) {
    Log::warning(
        "ItemPlaneController: there is no scene object 'MainPlane'; the preview keeps "
        "the plane where it is");
    // Taken once, before the first layout moves it.
    targetPlaneScale = transform().localScale();
    targetPlanePos = transform().position();
  }
  layOut();
  // MainPlaneController, which listens from its wake (before every start), has laid the main
  // plane out for the new size by the time this runs.
  context().screenResized().add(this, [this](glm::ivec2) { layOut(); });
}

void ItemPlaneController::layOut() {
  ViewMeasures view = viewMeasuresOf(*this);
  const glm::vec3 corner = cornerPosition(e_ItemPoivtMode, view);
  const Transform* parent = transform().parent();
  orgPosVec = parent ? parent->transformPoint(corner) : corner;
  if (SceneObject* mainPlane = scene()->find("MainPlane")) {
    targetPlaneScale = mainPlane->transform().localScale();
    glm::vec3 at = mainPlane->transform().position();
    targetPlanePos = {at.x, at.y, orgPosVec.z - 1};
  }
  // With a view 8 by 6 the gap is 0.04 and the scales 0.38 and 0.28: under an unscaled parent the
  // 10 x 10 plane measures 3.8 by 2.8 in a quarter of 4 by 3, which leaves 0.2 between neighbours
  // both ways.
  float gap = view.width / 200;
  itemWidth = (view.width / 10 - gap) / 2;
  itemHeight = (view.height / 10 - gap) / 2;
  perItemSplitWidth = perItemSplitHeight = view.width / 20;
  faceCamera();
  if (!tweening_) placeNow();
}

void ItemPlaneController::faceCamera() {
  const glm::vec3& s = targetPlaneScale;
  // The sign of the third scale component mirrors the picture.
  float mirror = mirrored_ ? -1.0f : 1.0f;
  // The turned plane has its local x along the view's height and its z along the width, so the
  // main plane's x and z swap: (0.8, 1, 0.6) becomes (0.6, 1, 0.8), or -0.8 when mirrored.
  targetPlaneShowScale = {s.z, s.y, mirror * s.x};
  orgScaleVec = {itemHeight, 1, mirror * itemWidth};
  transform().setLocalEulerAngles(mirrored_ ? kFrontEuler : kBackEuler);
}

void ItemPlaneController::placeNow() {
  transform().setLocalScale(isSelected ? targetPlaneShowScale : orgScaleVec);
  transform().setPosition(isSelected ? targetPlanePos : orgPosVec);
}

void ItemPlaneController::tweenToPlace(bool preview) {
  TweenRunner* tweens = context().service<TweenRunner>();
  if (!tweens) return;
  const glm::vec3 fromScale = transform().localScale(), fromPosition = transform().position();
  // If hideItem comes while showItem's tween 1 is halfway, tween 2 starts from where the plane has
  // got to. Tween 1 then writes nothing more, and its end does not clear tweening_, which now
  // belongs to tween 2.
  const unsigned tween = ++tween_;
  tweening_ = true;
  Ref<ItemPlaneController> self(this);
  // The targets are read as the tween runs: a layout or a facing changed on the way counts.
  tweens
      ->add(
          e_DurationTime, [self] { return static_cast<bool>(self); },
          [self, tween, preview, fromScale, fromPosition](float f) {
            if (self->tween_ != tween) return;
            const glm::vec3& scale = preview ? self->targetPlaneShowScale : self->orgScaleVec;
            const glm::vec3& position = preview ? self->targetPlanePos : self->orgPosVec;
            self->transform().setLocalScale(fromScale + (scale - fromScale) * f);
            self->transform().setPosition(fromPosition + (position - fromPosition) * f);
          })
      .setEase(Ease::InOutQuad)
      .setOnComplete([self, tween] {
        if (self && self->tween_ == tween) self->tweening_ = false;
      });
}

// The flag changes before the tween starts, so a layout after the tween keeps the plane at its new
// place.
void ItemPlaneController::showItem() {
  isSelected = true;
  tweenToPlace(true);
}

void ItemPlaneController::hideItem() {
  isSelected = false;
  tweenToPlace(false);
}

void ItemPlaneController::changeTranformByCameraMode(CameraMode mode) {
  mirrored_ = mode == CameraMode::DEFAULT || mode == CameraMode::FRONT;
  faceCamera();
  if (!tweening_) placeNow();
}

}  // namespace zindelo
