#pragma once
// Scrolls its content (a UiRect whose parent, the viewport, cuts it off at
// its edges) by dragging anywhere on it, the controls inside included: a
// drag that starts on a palette button scrolls and does not click it.
// Horizontal by default. The content stays within the viewport: a content
// narrower than the viewport sits at its left (top) edge. With inertia it
// glides on after a flick, slowing by decelerationRate per second.
// normalizedPosition is 0 at the start and 1 at the end.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

class UiScrollView : public Component, public UiPointerHandler {
  ZINDELO_COMPONENT(UiScrollView);

 public:
  UiRect* content() const { return content_.get(); }
  void setContent(UiRect* content);
  float normalizedPosition() const;
  void setNormalizedPosition(float position);
  void setInertia(bool inertia) { inertia_ = inertia; }
  glm::vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  bool takesDrags() const override { return true; }
  void dragBegin(const UiPointerEvent& event) override;
  void drag(const UiPointerEvent& event) override;
  void dragEnd(const UiPointerEvent& event) override;

 protected:
  void wake() override;
  void tick() override;

 private:
  struct Extent {
    glm::vec2 contentMin, contentMax;  // the content's box in the viewport's local units
    glm::vec2 viewMin, viewMax;
  };
  bool extent(Extent& out) const;
  // Moves the content by a distance in viewport units along the scrolling axes, kept in bounds.
  void scrollBy(glm::vec2 distance);
  // Puts the content back within the viewport; true when it had to move.
  bool clamp();

  Ref<UiRect> content_;
  bool horizontal_ = true;
  bool vertical_ = false;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  glm::vec2 velocity_{0};  // viewport units per second
  bool dragging_ = false;
  double lastDragTime_ = 0;
};

}  // namespace zindelo
