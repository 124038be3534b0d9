/*
 * Keeps a value within its range and the handle and fill in step with it. Presses and drags read a
 * value off the slide area with valueAt and hand it to setValue, which constrains it, refreshes
 * the visuals and reports it if it changed. setRange uses the same path without the report.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiBindings.h"

namespace zindelo {

ZINDELO_REGISTER(UiSlider) {
  UiSlider::describeControl(r);
  r.field("minValue", &UiSlider::minValue_)
      .field("maxValue", &UiSlider::maxValue_)
      .field("value", &UiSlider::value_)
      .field("wholeNumbers", &UiSlider::wholeNumbers_)
      .field("handle", &UiSlider::handle_)
      .field("fill", &UiSlider::fill_)
      .field("onValueChanged", &UiSlider::onValueChanged_)
      .operation("SetValue", &UiSlider::setValue);
}

float UiSlider::constrained(float value) const {
  // minValue_ may be the larger end, and std::clamp needs its bounds in order.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

void UiSlider::setValue(float value) {
  float before = value_;
  setValueWithoutNotify(value);
  // Compared after constraining: on a range of 0 to 10 already at 10, setting 15 reports nothing,
  // nor does a drag from 3.1 to 3.4 with whole numbers.
  if (value_ == before) return;
  UiBindings::invoke(onValueChanged_, Json::array({value_}));
  valueChanged_.raise(value_);
}

void UiSlider::setValueWithoutNotify(float value) {
  value_ = constrained(value);
  refresh();
}

void UiSlider::setRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // Fits the old value into the new range and moves the visuals, silently even if the value
  // changes.
  setValueWithoutNotify(value_);
}

float UiSlider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: 7 between 10 and 0 gives -3 / -10 =
  // 0.3.
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void UiSlider::refresh() {
  UiControl::refresh();
  float t = normalizedValue();
  if (UiRect* handle = handle_.get()) {
    // With both anchors at t and no x offset, the handle's pivot sits at that fraction of its
    // parent's width.
    handle->anchorMin.x = handle->anchorMax.x = t;
    handle->setPosition({0, handle->position().y});
  }
  if (UiRect* fill = fill_.get()) fill->anchorMax.x = t;
}

std::optional<float> UiSlider::valueAt(glm::vec2 screen) const {
  const UiRect* area = getComponent<UiRect>();
  if (UiRect* handle = handle_.get(); handle && handle->sceneObject().parent()) {
    if (auto* parentRect = handle->sceneObject().parent()->getComponent<UiRect>())
      area = parentRect;
  }
  if (!area) return std::nullopt;
  auto node = area->geometry();
  if (!node || node->degenerate()) return std::nullopt;
  auto local = node->localPoint(screen);
  if (!local) return std::nullopt;
  // On an area from -100 to 100, a point at x = 50 gives 150 / 200 = 0.75, or 7.5 on a range of 0
  // to 10. Points beyond the ends give the end values, so a drag may leave the area.
  float t = std::clamp((local->x - node->min.x) / (node->max.x - node->min.x), 0.0f, 1.0f);
  return minValue_ + (maxValue_ - minValue_) * t;
}

void UiSlider::pointerDown(const UiPointerEvent& event) {
  UiControl::pointerDown(event);
  if (!interactable()) return;
  if (auto v = valueAt(event.position)) setValue(*v);
}

void UiSlider::drag(const UiPointerEvent& event) {
  if (!interactable()) return;
  if (auto v = valueAt(event.position)) setValue(*v);
}

}  // namespace zindelo
