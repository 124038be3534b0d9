/*
 * Switches a line of text between its selected and unselected look and passes colour,
 * transparency, font and typing on to the parts that carry them. The count of selections ties the
 * methods together: initItem sets it to 1, setActive raises or clears it, and setInputActive reads
 * it to decide whether typing may start. The frame is sized by TextMeshInput, which calls back
 * into UpdateSubBtnPos after a fit.
 */
#include "decorate/TextItemController.h"

#include "decorate/ItemParts.h"
#include "decorate/TextManager.h"
#include "decorate/TextMeshInput.h"
#include "meshsprite/MeshSprite.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

ZINDELO_REGISTER(TextItemController) {
  r.field("m_textmanager", &TextItemController::m_textmanager)
      .field("isActive", &TextItemController::isActive)
      .field("m_activePos", &TextItemController::m_activePos)
      .field("m_unactivePos", &TextItemController::m_unactivePos)
      .field("e_BackgroundObj", &TextItemController::e_BackgroundObj)
      .field("m_closeObj", &TextItemController::m_closeObj)
      .field("m_RotateScaleObj", &TextItemController::m_RotateScaleObj)
      .field("e_TargetTextObj", &TextItemController::e_TargetTextObj)
      .field("m_ClickedCount", &TextItemController::m_ClickedCount)
      .operation("initItem", &TextItemController::initItem)
      .operation("setActive", &TextItemController::setActive)
      .operation("setInputActive", &TextItemController::setInputActive)
      .operation("UpdateSubBtnPos", &TextItemController::UpdateSubBtnPos)
      .operation("setTextManager", &TextItemController::setTextManager)
      .operation("setTextColor", &TextItemController::setTextColor)
      .operation("setTextAlpha", &TextItemController::setTextAlpha)
      .operation("setTextText", &TextItemController::setTextText)
      .operation("DeleteSelfObj", &TextItemController::DeleteSelfObj);
}

// Recorded once the editor has put the item under itself, so the depths are its own.
void TextItemController::start() {
  m_activePos = transform().localPosition();
  // setActive uses just the z of both positions, so a dragged item keeps its x and y when the
  // selection changes.
  m_unactivePos = m_activePos + glm::vec3(0, 0, itemparts::kUnselectedDepth);
}

TextMeshInput* TextItemController::input() const {
  return getComponent<TextMeshInput>();
}

// Sets the state directly rather than through setActive, which would take the depth from
// m_activePos, a value that start records.
void TextItemController::initItem() {
  UpdateSubBtnPos();
  m_ClickedCount = 1;
  isActive = true;
}

void TextItemController::UpdateSubBtnPos() {
  MeshSprite* frame = e_BackgroundObj ? e_BackgroundObj->getComponent<MeshSprite>() : nullptr;
  if (!frame) return;
  itemparts::placeCornerButtons(m_closeObj.get(), m_RotateScaleObj.get(), frame->Width(),
                                frame->Height());
}

void TextItemController::setActive(bool value) {
  isActive = value;
  TextMeshInput* typing = input();
  if (value) {
    itemparts::setLocalZ(transform(), m_activePos.z);
    if (e_BackgroundObj && m_closeObj && m_RotateScaleObj) {
      e_BackgroundObj->setActive(true);
      m_closeObj->setActive(true);
      m_RotateScaleObj->setActive(true);
      // The measuring text is found by name and shared between items, so it must take this item's
      // text and font again before the frame is fitted.
      if (typing) typing->updateTextInfo();
    }
    // A new item stands at 1, so its next selection gives 2 and a quick tap may type; a deselected
    // one restarts at 0 and needs two selections.
    ++m_ClickedCount;
    return;
  }
  if (typing) typing->StopWork();
  itemparts::setLocalZ(transform(), m_unactivePos.z);
  if (e_BackgroundObj && m_closeObj) {
    e_BackgroundObj->setActive(false);
    m_closeObj->setActive(false);
    if (m_RotateScaleObj) m_RotateScaleObj->setActive(false);
  }
  m_ClickedCount = 0;
}

void TextItemController::setInputActive() {
  TextMeshInput* typing = input();
  // isStartWork stays true after the keyboard confirms an edit, so typing reopens only once
  // StopWork has run, as it does on deselection.
  if (m_ClickedCount > 1 && typing && !typing->isStartWork()) typing->StartWork();
}

void TextItemController::setTextColor(Color clr) {
  if (!e_TargetTextObj) return;
  clr.a = e_TargetTextObj->color().a;
  e_TargetTextObj->setColor(clr);
}

void TextItemController::setTextAlpha(float value) {
  if (!e_TargetTextObj) return;
  Color color = e_TargetTextObj->color();
  color.a = value;
  e_TargetTextObj->setColor(color);
}

void TextItemController::setTextText(std::shared_ptr<Font> font) {
  if (TextMeshInput* typing = input()) typing->setFont(std::move(font));
}

void TextItemController::DeleteSelfObj() {
  if (!m_textmanager) return;
  // Comes before destroy, so the owner's list drops the item while it still exists.
  m_textmanager->RemoveStickerItem(this);
  destroy(sceneObject());
}

}  // namespace zindelo
