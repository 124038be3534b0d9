/*
 * Adds the text side to the gestures of ItemEditor: creating items, the quick tap that starts
 * typing, and the panel controls that restyle the selected item. A press on an item opens a timed
 * window, and a release inside it asks the item to start typing. The slider and list handlers look
 * the selection up through selectedItem and change no text when there is none. The colour swatch
 * is faded by tweens that compare a shared counter, so the latest fade wins.
 */
#include "decorate/TextManager.h"

#include <optional>

#include "decorate/TextItemController.h"
#include "decorate/TextMeshInput.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerListener.h"
#include "platform/ui/UiSlider.h"

namespace zindelo {

ZINDELO_REGISTER(TextManager) {
  r.field("fontARR", &TextManager::fontARR)
      .field("colorARR", &TextManager::colorARR)
      .field("m_textItemControllerList", &TextManager::m_textItemControllerList)
      .field("instanceTextObj", &TextManager::instanceTextObj)
      .field("m_SelectedItemObj", &TextManager::m_SelectedItemObj)
      .field("e_ColorSlider", &TextManager::e_ColorSlider)
      .field("e_colorSliderHandleObj", &TextManager::e_colorSliderHandleObj)
      .field("e_AlphaSlider", &TextManager::e_AlphaSlider)
      .field("e_fontList", &TextManager::e_fontList)
      .field("isPressed", &TextManager::isPressed)
      .field("m_isNeedApply", &TextManager::m_isNeedApply)
      .field("ScreenSpace", &TextManager::ScreenSpace)
      .field("positionOffset", &TextManager::positionOffset)
      .field("isLongPressd", &TextManager::isLongPressd)
      .field("isMoveItem", &TextManager::isMoveItem)
      .field("isRotatePressed", &TextManager::isRotatePressed)
      .field("orgRotation", &TextManager::orgRotation)
      .field("rotateOffset", &TextManager::rotateOffset)
      .field("orgScale", &TextManager::orgScale)
      .field("isScalePressed", &TextManager::isScalePressed)
      .field("distanceOffset", &TextManager::distanceOffset)
      .field("isWork", &TextManager::isWork)
      .property("isNeedApply", &TextManager::isNeedApply)
      .operation("setWork", &TextManager::setWork)
      .operation("ClearAll", &TextManager::ClearAll)
      .operation("sharePanelWork", &TextManager::sharePanelWork)
      .operation("CreateItem", &TextManager::CreateItem)
      .operation("AddStickerItem", &TextManager::AddStickerItem)
      .operation("RemoveStickerItem", &TextManager::RemoveStickerItem)
      .operation("colorSliderChanged", &TextManager::colorSliderChanged)
      .operation("alphaSliderChanged", &TextManager::alphaSliderChanged)
      .operation("onFontListSelected", &TextManager::onFontListSelected)
      .operation("ColorSliderDown", &TextManager::ColorSliderDown)
      .operation("ColorSliderUp", &TextManager::ColorSliderUp)
      .operation("startClicked", &TextManager::startClicked);
}

namespace {

constexpr int kColorBands = 22;
// A press released within this many seconds is a quick tap, which may start typing.
constexpr float kQuickTapSeconds = 0.3f;
constexpr float kSwatchFadeInSeconds = 0.6f;
constexpr float kSwatchFadeOutSeconds = 1;
const Color kWhite{1, 1, 1, 1};

// The band the slider value lies strictly inside; none on a band edge or outside 0..1.
// The last band reaches a little past 1 (to 22.02 bands), compared in double precision.
std::optional<int> colorBand(double bands) {
  // Checked apart because the loop ends at band 20. The slider at 1 gives 22, which lies under
  // 22.02 and so takes band 21, while exactly 21 is an edge and gets none.
  if (bands > kColorBands - 1 && bands < kColorBands + 0.02) return kColorBands - 1;
  // Both comparisons are strict: 0.1 on the slider gives about 2.2 and so band 2, while 0.5 gives
  // exactly 11 and falls through to no band.
  for (int k = 0; k < kColorBands - 1; ++k)
    if (bands > k && bands < k + 1) return k;
  return std::nullopt;
}

}  // namespace

void TextManager::start() {
  if (e_fontList) e_fontList->valueChangedEvent().add(this, &TextManager::onFontListSelected);
  if (e_ColorSlider) {
    UiPointerListener& listener = UiPointerListener::on(e_ColorSlider->sceneObject());
    listener.pointerDownEvent().add(this,
                                    [this](SceneObject& slider) { ColorSliderDown(&slider); });
    listener.pointerUpEvent().add(this, [this](SceneObject& slider) { ColorSliderUp(&slider); });
  }
}

ItemEditor::ItemTags TextManager::itemTags() const {
  return {"TextItem", "TextItemCloseBtn", "TextItemRotateScaleBtn"};
}

// Null both without a selection and when the selected object lacks the controller, so callers have
// one pointer to test.
TextItemController* TextManager::selectedItem() const {
  return m_SelectedItemObj ? m_SelectedItemObj->getComponent<TextItemController>() : nullptr;
}

void TextManager::showSelected(SceneObject& item, bool selected) {
  if (auto* text = item.getComponent<TextItemController>()) text->setActive(selected);
}

void TextManager::deleteItem(SceneObject& item) {
  if (auto* text = item.getComponent<TextItemController>()) text->DeleteSelfObj();
}

void TextManager::itemPressed() {
  // Whatever its name suggests, the flag is true while the tap still counts as quick; startClicked
  // clears it after 0.3 seconds.
  isLongPressd = true;
  startRoutine(startClicked(kQuickTapSeconds));
}

// Needs a selected item. Ending the edit also clears its started flag, so a later quick tap can
// open typing again.
void TextManager::rotateScaleHandlePressed() {
  if (auto* input = m_SelectedItemObj->getComponent<TextMeshInput>()) input->StopWork();
}

void TextManager::releasing() {
  // Already false once the window has run out, so letting go after a long hold starts no typing.
  if (!isLongPressd) return;
  if (TextItemController* item = selectedItem()) item->setInputActive();
  // A pending timer would cut the next press short: released at 0.1 seconds and pressed again at
  // 0.2, the old timer would fire at 0.3, only 0.1 into the new window.
  stopAllRoutines();
  isLongPressd = false;
}

Routine TextManager::startClicked(float times) {
  co_await WaitSeconds{times};
  isLongPressd = false;
}

void TextManager::ClearAll() {
  destroyAll(m_textItemControllerList);
}

void TextManager::CreateItem() {
  if (!instanceTextObj) return;
  SceneObject& made = scene()->instantiate(instanceTextObj->root(), transform().position(),
                                           glm::quat(1, 0, 0, 0), &sceneObject());
  auto* item = made.getComponent<TextItemController>();
  if (!item) {
    destroy(made);
    return;
  }
  AddStickerItem(item);
  item->initItem();
  item->setTextManager(this);
  // Must come before the selection is replaced, or the new item would be deselected in place of
  // the old one, whose frame would stay shown.
  if (m_SelectedItemObj) showSelected(*m_SelectedItemObj, false);
  m_SelectedItemObj = &made;
  m_isNeedApply = true;
}

void TextManager::AddStickerItem(Ref<TextItemController> item) {
  addItem(m_textItemControllerList, item);
}

void TextManager::RemoveStickerItem(Ref<TextItemController> item) {
  removeItem(m_textItemControllerList, item);
}

void TextManager::colorSliderChanged() {
  if (!e_ColorSlider) return;
  // The bands are counted in single precision (1/22 makes exactly 1, an edge), compared in double.
  float bands = e_ColorSlider->value() * kColorBands;
  std::optional<int> band = colorBand(bands);
  Color color = kWhite;
  if (band) {
    // A list shorter than the bands leaves a missing band's colour unchosen.
    if (*band >= static_cast<int>(colorARR.size())) return;
    color = colorARR[static_cast<std::size_t>(*band)];
  }
  if (e_colorSliderHandleObj) e_colorSliderHandleObj->setColor(color);
  if (TextItemController* item = selectedItem()) item->setTextColor(color);
}

void TextManager::alphaSliderChanged() {
  TextItemController* item = selectedItem();
  if (e_AlphaSlider && item) item->setTextAlpha(e_AlphaSlider->value());
}

// An index outside the font list is ignored. The chosen font goes through TextMeshInput, which
// sets it on the measuring text as well and refits the frame.
void TextManager::onFontListSelected(int index) {
  TextItemController* item = selectedItem();
  if (item && index >= 0 && index < static_cast<int>(fontARR.size()))
    item->setTextText(fontARR[static_cast<std::size_t>(index)]);
}

void TextManager::ColorSliderDown(Ref<SceneObject>) {
  fadeSwatch(1, kSwatchFadeInSeconds);
}

void TextManager::ColorSliderUp(Ref<SceneObject>) {
  fadeSwatch(0, kSwatchFadeOutSeconds);
}

void TextManager::fadeSwatch(float to, float seconds) {
  TweenRunner* tweens = context().service<TweenRunner>();
  if (!tweens || !e_colorSliderHandleObj) return;
  // A new fade ends the one before: after a quick release and re-press the
  // longer fade-out would otherwise outlast the fade-in and hide the held swatch.
  const int fade = ++swatchFade;
  Ref<TextManager> self(this);
  Ref<UiImage> swatch = e_colorSliderHandleObj;
  // Starts from the alpha shown now, so interrupting a fade causes no jump: going from 0.4 to 1,
  // an f of 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
  const float from = swatch->alpha();
  // The first callback holds true only while the editor and the swatch exist and no later fade has
  // begun; the Refs it captures are what let it test that after either is destroyed.
  tweens->add(
      seconds, [self, swatch, fade] { return self && swatch && self->swatchFade == fade; },
      [swatch, from, to](float f) { swatch->setAlpha(from + (to - from) * f); });
}

}  // namespace zindelo
