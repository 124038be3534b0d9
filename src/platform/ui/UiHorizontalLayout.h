#pragma once
// Lines its children up left to right (a palette's buttons): each active
// child with a UiRect is anchored to the left edge and placed after the one
// before, spacing apart, starting paddingLeft in; their y stays theirs. With
// fitWidth the rect's own width grows to hold them, paddingRight included,
// so a scroll view knows how far its content reaches.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class UiHorizontalLayout : public Component {
  ZINDELO_COMPONENT(UiHorizontalLayout);

 public:
  void layout();

 protected:
  void wake() override { layout(); }
  void tick() override { layout(); }

 private:
  float spacing_ = 20;
  float paddingLeft_ = 0;
  float paddingRight_ = 0;
  bool fitWidth_ = true;
};

}  // namespace zindelo
