#pragma once
// The sticker editor: while the photo flow has it switched on, presses and
// one-finger drags select, move, turn, scale and delete stickers (the
// gestures of ItemEditor); palette buttons and the A key add stickers. It
// tells the flow whether there are stickers not yet applied or cancelled.

#include <memory>
#include <string>
#include <vector>

#include "decorate/ItemEditor.h"
#include "platform/core/Registry.h"
#include "platform/core/Template.h"

namespace zindelo {

class StickerItemController;

class StickerManager : public ItemEditor {
  ZINDELO_COMPONENT(StickerManager);

 public:
  // Destroys every sticker; the selection reads as absent once the frame ends.
  void ClearAll();
  // A sticker showing "Sticker/" + name, selected; false when the picture or the template is
  // missing.
  bool CreateItem(std::string stickerName);
  // A sticker with the default picture, kept even when that picture is missing.
  void CreateItem();
  void AddStickerItem(Ref<StickerItemController> item);
  void RemoveStickerItem(Ref<StickerItemController> item);
  // Shows obj's sticker as selected and every other as not.
  void setItemActive(Ref<SceneObject> obj);

  const std::vector<Ref<StickerItemController>>& items() const { return m_stickerItemController; }

 protected:
  ItemTags itemTags() const override;
  void showSelected(SceneObject& item, bool selected) override;
  void deleteItem(SceneObject& item) override;
  void checkShortcuts(const Input& input) override;

 private:
  // The template placed at the editor, under it; null without a template.
  StickerItemController* instantiateItem();
  void select(StickerItemController& item);

  std::vector<Ref<StickerItemController>> m_stickerItemController;
  std::shared_ptr<Template> instanceObj;
};

}  // namespace zindelo
