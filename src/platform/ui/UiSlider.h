#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A press
// moves the value to the pointer, a drag follows it; each change is reported
// to the onValueChanged bindings (with [value]) and valueChangedEvent().
// The handle's anchors follow the value across its parent (the slide area,
// the slider itself when the handle is its child), and a fill rect's right
// anchor follows it too.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/OperationBinding.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

class UiSlider : public UiControl {
  ZINDELO_COMPONENT(UiSlider);

 public:
  float value() const { return value_; }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Clamped to the range (and rounded with wholeNumbers); reported when it changes.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  void setRange(float minValue, float maxValue);
  // Where the value lies in the range, 0 to 1.
  float normalizedValue() const;
  Event<float>& valueChangedEvent() { return valueChanged_; }
  std::vector<OperationBinding>& onValueChanged() { return onValueChanged_; }

  void refresh() override;
  bool takesDrags() const override { return true; }
  void pointerDown(const UiPointerEvent& event) override;
  void drag(const UiPointerEvent& event) override;

 private:
  float constrained(float value) const;
  // The value under a screen point; none when the slide area is not on the screen.
  std::optional<float> valueAt(glm::vec2 screen) const;

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Ref<UiRect> handle_;
  Ref<UiRect> fill_;
  std::vector<OperationBinding> onValueChanged_;
  Event<float> valueChanged_;
};

}  // namespace zindelo
