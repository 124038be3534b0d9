/*
 * Places the children again from scratch on waking and on each tick, so a child hidden, resized or
 * added is picked up without a notification.
 */
#include "platform/ui/UiHorizontalLayout.h"

#include "platform/ui/UiRect.h"

namespace zindelo {

ZINDELO_REGISTER(UiHorizontalLayout) {
  r.field("spacing", &UiHorizontalLayout::spacing_)
      .field("paddingLeft", &UiHorizontalLayout::paddingLeft_)
      .field("paddingRight", &UiHorizontalLayout::paddingRight_)
      .field("fitWidth", &UiHorizontalLayout::fitWidth_)
      .operation("Layout", &UiHorizontalLayout::layout);
}

void UiHorizontalLayout::layout() {
  float x = paddingLeft_;
  bool any = false;
  for (auto& child : sceneObject().children()) {
    auto* rect = child->getComponent<UiRect>();
    if (!rect || !child->activeSelf() || child->destroyMarked()) continue;
    rect->anchorMin.x = rect->anchorMax.x = 0;
    // The pivot term puts the child's left edge at x: at x 0, width 100 and pivot 0.5 give
    // position 50.
    rect->setPosition({x + rect->pivot.x * rect->size.x, rect->position().y});
    x += rect->size.x + spacing_;
    any = true;
  }
  // Takes back the gap after the last child: widths 100 and 50 with spacing 20 reach 190, then
  // 170.
  if (any) x -= spacing_;
  UiRect& own = UiRect::on(sceneObject());
  if (fitWidth_ && own.anchorMin.x == own.anchorMax.x) own.size.x = x + paddingRight_;
}

}  // namespace zindelo
