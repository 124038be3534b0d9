/*
 * Keeps a chosen index into the options and builds the list as real scene objects when it opens. A
 * tap on an item's button goes through choose(), which closes the list and passes the index to
 * setValue(); that clamps, refreshes the caption and notifies when the index changed. The items
 * copy the options, value and colours at build time, so an open list does not follow later changes
 * unless it is rebuilt.
 */
#include "platform/ui/UiDropdown.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/UiBindings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

ZINDELO_REGISTER(UiDropdown) {
  UiDropdown::describeControl(r);
  r.field("options", &UiDropdown::options_)
      .field("value", &UiDropdown::value_)
      .field("captionLabel", &UiDropdown::captionLabel_)
      .field("onValueChanged", &UiDropdown::onValueChanged_)
      .field("itemHeight", &UiDropdown::itemHeight_)
      .field("itemFontSize", &UiDropdown::itemFontSize_)
      .field("itemPadding", &UiDropdown::itemPadding_)
      .field("listColor", &UiDropdown::listColor_)
      .field("itemColor", &UiDropdown::itemColor_)
      .field("chosenItemColor", &UiDropdown::chosenItemColor_)
      .field("itemTextColor", &UiDropdown::itemTextColor_)
      .property("isOpen", &UiDropdown::isOpen)
      .operation("SetValue", &UiDropdown::setValue)
      .operation("Show", &UiDropdown::Show)
      .operation("Hide", &UiDropdown::Hide);
}

void UiDropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // Clamped without notifying: with value 4 and three new options it becomes 2, and listeners are
  // not told.
  value_ = constrained(value_);
  // The open items still show the old options. With no options left, Show() returns early and the
  // list stays closed.
  if (isOpen()) {
    Hide();
    Show();
  }
  refresh();
}

// The empty case must come first: std::clamp with an upper bound of -1 below its lower bound of 0
// is undefined.
int UiDropdown::constrained(int value) const {
  return options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void UiDropdown::setValue(int value) {
  int before = value_;
  setValueWithoutNotify(value);
  // Compared after clamping, so with three options and value 2, setValue(9) reports nothing.
  if (value_ == before) return;
  UiBindings::invoke(onValueChanged_, Json::array({value_}));
  valueChanged_.raise(value_);
}

void UiDropdown::setValueWithoutNotify(int value) {
  value_ = constrained(value);
  refresh();
}

void UiDropdown::refresh() {
  UiControl::refresh();
  if (UiLabel* caption = captionLabel_.get()) {
    // The scene file writes value_ and options_ directly, past constrained(), so the index is
    // checked again here.
    bool inRange = value_ >= 0 && value_ < static_cast<int>(options_.size());
    caption->setText(inRange ? options_[static_cast<std::size_t>(value_)] : std::string());
  }
}

void UiDropdown::pointerClick(const UiPointerEvent&) {
  // A tap outside the open list also lands here, because raycastAll() gives it to the list's
  // parent. Closing does not depend on interactable(), so a list left open can still be dismissed.
  if (isOpen()) {
    Hide();
  } else if (interactable()) {
    Show();
  }
}

void UiDropdown::disable() {
  // The list is a separate modal object and would go on capturing taps for a control that no
  // longer handles them.
  Hide();
  UiControl::disable();
}

void UiDropdown::Show() {
  if (isOpen() || options_.empty() || !scene()) return;
  auto own = getComponent<UiRect>()->geometry();
  // A set itemHeight_ wins, then the drop-down's own height, then 100 when it has no geometry.
  float height = itemHeight_ > 0 ? itemHeight_ : own ? own->max.y - own->min.y : 100;
  float listHeight = height * static_cast<float>(options_.size());

  SceneObject& list = scene()->createObject("List", &sceneObject());
  UiRect& rect = UiRect::on(list);
  rect.drawOnTop = true;
  rect.modal = true;
  rect.size = {0, listHeight};
  // Below the drop-down, unless that runs off the bottom of the screen.
  bool above =
      own && !own->degenerate() &&
      own->screenCorners(own->min, own->max)[0].y - listHeight * own->pixelsPerUnit().y < 0;
  // The anchors span the drop-down's width, so a size.x of 0 means equally wide. The pivot hangs
  // the list by its top from the lower edge, or stands it on the upper edge. With the lower edge
  // at 300 pixels, one pixel per unit and four items of 100, 300 - 400 < 0 puts it above.
  rect.anchorMin = {0, above ? 1.0f : 0.0f};
  rect.anchorMax = {1, above ? 1.0f : 0.0f};
  rect.pivot = {0.5f, above ? 0.0f : 1.0f};
  list.addComponent<UiImage>()->setColor(listColor_);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    buildItem(list, i, height, captionLabel_.get());
  list_ = &list;
}

void UiDropdown::buildItem(SceneObject& list, int index, float height, const UiLabel* caption) {
  SceneObject& item = scene()->createObject("Item " + std::to_string(index), &list);
  UiRect& rect = UiRect::on(item);
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.size = {0, height};
  // Counted down from the list's top: at height 100, item 2 sits at -200.
  rect.setPosition({0, -height * static_cast<float>(index)});
  item.addComponent<UiImage>()->setColor(index == value_ ? chosenItemColor_ : itemColor_);
  // The handler holds a Ref instead of a bare this, so a click after the drop-down is gone does
  // nothing.
  Ref<UiDropdown> self(this);
  item.addComponent<UiButton>()->clickEvent().add(Event<>::Handler([self, index] {
    if (self) self->choose(index);
  }));

  SceneObject& labelObject = scene()->createObject("Label", &item);
  UiRect& labelRect = UiRect::on(labelObject);
  labelRect.anchorMin = {0, 0};
  labelRect.anchorMax = {1, 1};
  // Relative to the stretched anchors: a padding of 20 makes the label 40 units narrower than the
  // item.
  labelRect.size = {-2 * itemPadding_, 0};
  auto* label = labelObject.addComponent<UiLabel>();
  label->setText(options_[static_cast<std::size_t>(index)]);
  label->setAlignment(TextAnchor::MiddleLeft);
  label->setColor(itemTextColor_);
  if (caption) label->setFont(caption->font());
  label->setFontSize(itemFontSize_ > 0 ? itemFontSize_
                     : caption         ? caption->fontSize()
                                       : height * 0.5f);
}

void UiDropdown::Hide() {
  if (SceneObject* list = list_.get()) destroy(*list);
  // Cleared at once so isOpen() turns false and setOptions() can call Show() straight after.
  list_ = nullptr;
}

void UiDropdown::choose(int index) {
  // Closed before notifying, so handlers find the list shut and one that opens it again is not
  // undone.
  Hide();
  setValue(index);
}

}  // namespace zindelo
