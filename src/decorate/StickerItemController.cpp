/*
 * Runs one sticker from its picture to its deletion. Waking finds the named child parts and the
 * two depths; initItemByMode then loads a picture and fits the plane, border, hit volume and
 * buttons to its shape. setActive switches between the selected and unselected look, and each tick
 * checks whether the close button was pressed. Deletion goes through the manager, so
 * setStickerManager or the scene has to supply one first.
 */
#include "decorate/StickerItemController.h"

#include "decorate/ItemParts.h"

#include "decorate/StickerManager.h"
#include "meshsprite/MeshSprite.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxHitVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiEventSystem.h"

namespace zindelo {

ZINDELO_REGISTER(StickerItemController) {
  r.field("m_stickermanager", &StickerItemController::m_stickermanager)
      .field("isActive", &StickerItemController::isActive)
      .field("m_activePos", &StickerItemController::m_activePos)
      .field("m_unactivePos", &StickerItemController::m_unactivePos)
      .field("m_borderObj", &StickerItemController::m_borderObj)
      .field("m_stickerObj", &StickerItemController::m_stickerObj)
      .field("m_closeObj", &StickerItemController::m_closeObj)
      .field("m_RotateScaleObj", &StickerItemController::m_RotateScaleObj)
      .field("_targetSizeX", &StickerItemController::_targetSizeX)
      .operation("initItemByMode", &StickerItemController::initItemByMode)
      .operation("setActive", &StickerItemController::setActive)
      .operation("DeleteSelfObj", &StickerItemController::DeleteSelfObj)
      .operation("setStickerManager", &StickerItemController::setStickerManager);
}

namespace {

// The border is this many picture-plane units across: the picture plus a margin.
constexpr float kBorderPerPlaneUnit = 11;
constexpr float kCloseTestDistance = 1000;

}  // namespace

void StickerItemController::wake() {
  // The depth at wake counts as the selected one: a sticker waking at z 2 lies at 2.5 when
  // unselected.
  m_activePos = transform().localPosition();
  m_unactivePos = m_activePos + glm::vec3(0, 0, itemparts::kUnselectedDepth);
  // Parts are found by child name, so renaming a child loses its part. The code that uses a part
  // checks for null first.
  m_borderObj = sceneObject().findChild("StickerBorder");
  m_stickerObj = sceneObject().findChild("StickerObj");
  m_closeObj = sceneObject().findChild("CloseBtnObj");
  m_RotateScaleObj = sceneObject().findChild("RotateScaleBtn");
  if (!m_stickerObj) Log::warning("nullnull null null null ");
}

bool StickerItemController::initItemByMode(std::string stickerName) {
  auto picture = context().assets().load<Texture>("Resources/Sticker/" + stickerName);
  if (!picture) return false;
  // False is kept for a picture that did not load; without the picture child the call still
  // succeeds but sizes nothing and leaves isActive alone.
  if (!m_stickerObj) return true;
  if (auto* renderer = m_stickerObj->getComponent<MeshRenderer>())
    if (renderer->sharedMaterial()) renderer->material()->setMainTexture(picture);
  // The width is fixed and the depth follows the picture: 400 by 200 pixels with a target of 1
  // gives aspect 2 and depth 0.5. Without the casts the integer division would drop the fraction.
  float aspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
  float depth = _targetSizeX / aspect;
  m_stickerObj->transform().setLocalScale({_targetSizeX, 0, depth});
  if (m_borderObj) sizeBorderAndButtons(depth);
  isActive = true;
  return true;
}

// A target of 0.2 and a depth of 0.1 make a border of 2.2 by 1.1. The hit volume and the buttons
// take the size read back from the border, so the three agree; with no MeshSprite, none of them
// changes.
void StickerItemController::sizeBorderAndButtons(float depth) {
  auto* border = m_borderObj->getComponent<MeshSprite>();
  if (!border) return;
  border->Width(_targetSizeX * kBorderPerPlaneUnit);
  border->Height(depth * kBorderPerPlaneUnit);
  const float width = border->Width(), height = border->Height();
  if (auto* volume = getComponent<BoxHitVolume>()) volume->size = {width, height, 0};
  itemparts::placeCornerButtons(m_closeObj.get(), m_RotateScaleObj.get(), width, height);
}

void StickerItemController::setActive(bool value) {
  isActive = value;
  // Only z changes, so the sticker stays where it was dragged. This and the flag take effect even
  // when the parts below are left alone.
  itemparts::setLocalZ(transform(), value ? m_activePos.z : m_unactivePos.z);
  // Showing needs just the border, while hiding needs the close button as well; otherwise no part
  // is switched.
  bool partsKnown = value ? bool(m_borderObj) : m_borderObj && m_closeObj;
  if (!partsKnown) return;
  for (auto& part : {m_borderObj, m_closeObj, m_RotateScaleObj})
    if (part) part->setActive(value);
}

void StickerItemController::DeleteSelfObj() {
  if (!m_stickermanager) return;
  // The manager is told first, while the sticker still exists. Without a manager the sticker is
  // not destroyed at all.
  m_stickermanager->RemoveStickerItem(this);
  destroy(sceneObject());
}

void StickerItemController::tick() {
  if (!closeButtonPressed()) return;
  Log::info("curreing is enter");
  DeleteSelfObj();
}

bool StickerItemController::closeButtonPressed() const {
  const Input* input = context().service<Input>();
  if (!isActive || !input || !input->pointerWentDown()) return false;
  // A press the UI takes is not a press on the sticker under it.
  if (UiEventSystem::isPointerOverUi(*scene())) return false;
  const Camera* camera = Camera::main(*scene());
  auto* volume = m_closeObj ? m_closeObj->getComponent<BoxHitVolume>() : nullptr;
  if (!camera || !volume) return false;
  RaycastHit hit;
  // The ray is tested against this sticker's own close volume alone, so other hit volumes in front
  // of it do not block the press.
  return volume->raycast(camera->screenPointToRay(input->pointerPosition()), kCloseTestDistance,
                         hit);
}

}  // namespace zindelo
