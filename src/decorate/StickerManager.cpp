/*
 * Gives the gestures of ItemEditor their sticker side: it creates stickers from a template, keeps
 * them in a list and moves the selection between them. Both ways of creating go through
 * instantiateItem, AddStickerItem and select, in that order, since select reaches the new sticker
 * by walking the list. The hooks for showing and deleting an item hand over to its
 * StickerItemController, and objects without one are passed over.
 */
#include "decorate/StickerManager.h"

#include "decorate/StickerItemController.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace zindelo {

// CreateItem is registered twice under one name, so each entry needs a cast that names its
// signature to pick the overload.
ZINDELO_REGISTER(StickerManager) {
  r.field("m_stickerItemController", &StickerManager::m_stickerItemController)
      .field("instanceObj", &StickerManager::instanceObj)
      .field("m_SelectedItemObj", &StickerManager::m_SelectedItemObj)
      .field("isPressed", &StickerManager::isPressed)
      .field("m_isNeedApply", &StickerManager::m_isNeedApply)
      .field("ScreenSpace", &StickerManager::ScreenSpace)
      .field("positionOffset", &StickerManager::positionOffset)
      .field("isMoveItem", &StickerManager::isMoveItem)
      .field("isRotatePressed", &StickerManager::isRotatePressed)
      .field("orgRotation", &StickerManager::orgRotation)
      .field("rotateOffset", &StickerManager::rotateOffset)
      .field("orgScale", &StickerManager::orgScale)
      .field("isScalePressed", &StickerManager::isScalePressed)
      .field("distanceOffset", &StickerManager::distanceOffset)
      .field("isWork", &StickerManager::isWork)
      .property("isNeedApply", &StickerManager::isNeedApply)
      .operation("setWork", &StickerManager::setWork)
      .operation("ClearAll", &StickerManager::ClearAll)
      .operation("sharePanelWork", &StickerManager::sharePanelWork)
      .operation("CreateItem",
                 static_cast<bool (StickerManager::*)(std::string)>(&StickerManager::CreateItem))
      .operation("CreateItem", static_cast<void (StickerManager::*)()>(&StickerManager::CreateItem))
      .operation("AddStickerItem", &StickerManager::AddStickerItem)
      .operation("RemoveStickerItem", &StickerManager::RemoveStickerItem)
      .operation("setItemActive", &StickerManager::setItemActive);
}

namespace {

const char* const kDefaultSticker = "sticker_16";

}  // namespace

ItemEditor::ItemTags StickerManager::itemTags() const {
  return {"StickerItem", "StickerCloseBtn", "StickerRotateScaleBtn"};
}

void StickerManager::showSelected(SceneObject& item, bool selected) {
  if (auto* sticker = item.getComponent<StickerItemController>()) sticker->setActive(selected);
}

void StickerManager::deleteItem(SceneObject& item) {
  if (auto* sticker = item.getComponent<StickerItemController>()) sticker->DeleteSelfObj();
}

void StickerManager::checkShortcuts(const Input& input) {
  if (input.keyWentDown(KeyCode::A)) CreateItem();
}

void StickerManager::ClearAll() {
  destroyAll(m_stickerItemController);
}

StickerItemController* StickerManager::instantiateItem() {
  if (!instanceObj) return nullptr;
  // Woken at the editor's place before it goes under the editor, keeping that placement.
  SceneObject& made = scene()->instantiate(instanceObj->root(), transform().position(),
                                           glm::quat(1, 0, 0, 0), &sceneObject());
  // A template whose root lacks the controller is of no use here; the copy is destroyed so that
  // callers see null, just as with no template at all.
  auto* item = made.getComponent<StickerItemController>();
  if (!item) destroy(made);
  return item;
}

void StickerManager::select(StickerItemController& item) {
  item.setStickerManager(this);
  m_SelectedItemObj = &item.sceneObject();
  setItemActive(m_SelectedItemObj);
}

bool StickerManager::CreateItem(std::string stickerName) {
  StickerItemController* item = instantiateItem();
  if (!item) return false;
  // Tried before the sticker is listed or selected: when the picture is missing only the fresh
  // copy has to go, and the list, the selection and the apply flag stay as they were.
  if (!item->initItemByMode(stickerName)) {
    destroy(item->sceneObject());
    return false;
  }
  AddStickerItem(item);
  select(*item);
  m_isNeedApply = true;
  return true;
}

void StickerManager::CreateItem() {
  StickerItemController* item = instantiateItem();
  if (!item) return;
  AddStickerItem(item);
  // A false result changes nothing here: the sticker is already listed and gets selected either
  // way.
  item->initItemByMode(kDefaultSticker);
  select(*item);
}

void StickerManager::AddStickerItem(Ref<StickerItemController> item) {
  addItem(m_stickerItemController, item);
}

void StickerManager::RemoveStickerItem(Ref<StickerItemController> item) {
  removeItem(m_stickerItemController, item);
}

// Compares objects by address. A null obj matches no sticker and so deselects them all; empty
// entries in the list are skipped.
void StickerManager::setItemActive(Ref<SceneObject> obj) {
  for (auto& item : m_stickerItemController)
    if (item) item->setActive(&item->sceneObject() == obj.get());
}

}  // namespace zindelo
