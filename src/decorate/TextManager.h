#pragma once
// The text editor: while the photo flow has it switched on, presses and
// one-finger drags select, move, turn, scale and delete lines of 3D text (the
// gestures of ItemEditor); a quick tap on a selected item starts typing; the
// text panel's colour slider, transparency slider and font list restyle the
// selected item. It tells the flow whether there are text items not yet
// applied or cancelled.

#include <memory>
#include <vector>

#include "decorate/ItemEditor.h"
#include "platform/core/Color.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/text/Font.h"

namespace zindelo {

class TextItemController;
class UiDropdown;
class UiImage;
class UiSlider;

class TextManager : public ItemEditor {
  ZINDELO_COMPONENT(TextManager);

 public:
  // Destroys every text item; the selection reads as absent once the frame ends.
  void ClearAll();
  // A new text item at the editor, selected; nothing without a template.
  void CreateItem();
  void AddStickerItem(Ref<TextItemController> item);
  void RemoveStickerItem(Ref<TextItemController> item);

  // The slider's 0..1 in 22 bands, band k showing colorARR[k]; white on a band edge.
  void colorSliderChanged();
  void alphaSliderChanged();
  void onFontListSelected(int index);
  // The picked-colour swatch fades in while the colour slider is held, out after.
  void ColorSliderDown(Ref<SceneObject> slider);
  void ColorSliderUp(Ref<SceneObject> slider);
  // Closes the quick-tap window of a press on an item after `times` seconds.
  Routine startClicked(float times);

  const std::vector<Ref<TextItemController>>& textItems() const { return m_textItemControllerList; }

 protected:
  void start() override;
  ItemTags itemTags() const override;
  void showSelected(SceneObject& item, bool selected) override;
  void deleteItem(SceneObject& item) override;
  void itemPressed() override;
  void rotateScaleHandlePressed() override;
  void releasing() override;

 private:
  TextItemController* selectedItem() const;
  void fadeSwatch(float to, float seconds);

  std::vector<std::shared_ptr<Font>> fontARR;
  std::vector<Color> colorARR;
  std::vector<Ref<TextItemController>> m_textItemControllerList;
  std::shared_ptr<Template> instanceTextObj;
  Ref<UiSlider> e_ColorSlider;
  Ref<UiImage> e_colorSliderHandleObj;
  Ref<UiSlider> e_AlphaSlider;
  Ref<UiDropdown> e_fontList;
  bool isLongPressd = false;
  int swatchFade = 0;  // counts the swatch's fades; only the latest runs
};

}  // namespace zindelo
