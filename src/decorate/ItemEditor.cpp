/*
 * Turns the press, drag and release of one pointer into edits of a single selected item. A press
 * stores how the gesture began (grab offset, angle, distance, rotation, scale) and raises flags;
 * each drag works out the pose from those stored values, so errors do not add up from frame to
 * frame. Release clears the flags but keeps the selection, which is what a later press on the
 * close button or the handle acts on.
 */
#include "decorate/ItemEditor.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Rotation.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiEventSystem.h"

namespace zindelo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// The pointer's angle around the item's centre on screen, in degrees.
float pointerAngle(const Camera& camera, const Transform& item, glm::vec2 pointer) {
  glm::vec3 centre = camera.worldToScreenPoint(item.position());
  return std::atan2(pointer.y - centre.y, pointer.x - centre.x) * kDegreesPerRadian;
}

// The pointer (at depth 0) to the item's projected centre (at its depth): the depth
// term keeps the distance above zero, so scaling never collapses an item.
float pointerDistance(const Camera& camera, const Transform& item, glm::vec2 pointer) {
  return glm::distance(glm::vec3(pointer, 0), camera.worldToScreenPoint(item.position()));
}

}  // namespace

void ItemEditor::setWork(bool value) {
  m_isNeedApply = false;
  isWork = value;
  if (m_SelectedItemObj) showSelected(*m_SelectedItemObj, false);
}

void ItemEditor::sharePanelWork(bool value) {
  if (value && m_SelectedItemObj) showSelected(*m_SelectedItemObj, false);
}

void ItemEditor::deselect() {
  if (m_SelectedItemObj) showSelected(*m_SelectedItemObj, false);
  m_SelectedItemObj = nullptr;
}

void ItemEditor::tick() {
  if (!isWork) return;
  Input* input = context().service<Input>();
  if (!input) return;
  checkShortcuts(*input);
  const Camera* camera = Camera::main(*scene());
  if (!camera) return;
  glm::vec2 pointer = input->pointerPosition();
  if (input->pointerWentDown() && !UiEventSystem::isPointerOverUi(*scene()))
    press(*camera, pointer);
  // A second finger pauses the drag without ending it, since the flags stay up until release().
  // The count is tested first, so touches()[0] is read only when it exists.
  if (isPressed && input->touchCount() == 1 && input->touches()[0].phase == TouchPhase::Moved)
    drag(*camera, pointer);
  if (input->pointerWentUp()) release();
}

void ItemEditor::press(const Camera& camera, glm::vec2 pointer) {
  auto hit = Physics::raycast(*scene(), camera.screenPointToRay(pointer));
  if (!hit) {
    deselect();
    return;
  }
  isPressed = true;
  const ItemTags tags = itemTags();
  if (hit->tag == tags.item) {
    pressOnItem(camera, *hit->object, pointer);
  } else if (hit->tag == tags.closeButton) {
    // The reference is cleared after the deletion so that no later frame reaches the deleted item
    // through it.
    if (m_SelectedItemObj) {
      deleteItem(*m_SelectedItemObj);
      m_SelectedItemObj = nullptr;
    }
  } else if (hit->tag == tags.rotateScaleHandle) {
    if (m_SelectedItemObj) pressOnRotateScaleHandle(camera, pointer);
  } else {
    deselect();
  }
}

void ItemEditor::pressOnItem(const Camera& camera, SceneObject& item, glm::vec2 pointer) {
  // The old selection must be hidden before its reference is overwritten; pressing the selected
  // item again skips this.
  if (m_SelectedItemObj && m_SelectedItemObj.get() != &item)
    showSelected(*m_SelectedItemObj, false);
  m_SelectedItemObj = &item;
  itemPressed();
  showSelected(item, true);
  isMoveItem = true;
  m_isNeedApply = true;
  // Read after showSelected, which may have moved the item in depth. The offset keeps the item
  // from jumping to the pointer: an item at x 2 grabbed at x 1.5 stores 0.5, and a pointer at x 3
  // then puts it at 3.5.
  glm::vec3 position = item.transform().position();
  ScreenSpace = camera.worldToScreenPoint(position);
  positionOffset = position - camera.screenToWorldPoint({pointer, ScreenSpace.z});
}

void ItemEditor::pressOnRotateScaleHandle(const Camera& camera, glm::vec2 pointer) {
  const Transform& item = m_SelectedItemObj->transform();
  isRotatePressed = true;
  rotateOffset = pointerAngle(camera, item, pointer);
  orgRotation = item.rotation();
  orgScale = item.localScale();
  isScalePressed = true;
  distanceOffset = pointerDistance(camera, item, pointer);
  rotateScaleHandlePressed();
}

void ItemEditor::drag(const Camera& camera, glm::vec2 pointer) {
  if (!m_SelectedItemObj) return;
  Transform& item = m_SelectedItemObj->transform();
  if (isMoveItem) {
    glm::vec3 p = camera.screenToWorldPoint({pointer, ScreenSpace.z}) + positionOffset;
    item.setPosition({p.x, p.y, item.position().z});
  }
  if (isRotatePressed) {
    // Grabbed at 30 degrees with the item at 10, a pointer now at 75 gives 55. Where the angle
    // wraps, from 170 to -170, the sum is 360 less, which is the same rotation.
    float degrees =
        pointerAngle(camera, item, pointer) - rotateOffset + eulerFromQuat(orgRotation).z;
    item.setRotation(quatFromAxisAngle({0, 0, 1}, degrees));
  }
  // The ratio applies to the scale at the press, not the current one: 100 at the press and 150 now
  // gives one and a half times orgScale.
  if (isScalePressed)
    item.setLocalScale(orgScale * (pointerDistance(camera, item, pointer) / distanceOffset));
}

void ItemEditor::release() {
  releasing();
  isMoveItem = false;
  isRotatePressed = false;
  isScalePressed = false;
  isPressed = false;
}

}  // namespace zindelo
