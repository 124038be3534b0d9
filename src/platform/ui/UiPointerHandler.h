#pragma once
// What the event system calls on UI components. A press goes to the first
// object, from the topmost element under the pointer up its parents, that
// has a component taking presses; every such component on that object gets
// it. Drags go likewise to the first object with a component taking drags.
//
// Order for one press: pointerDown; pointerInside(false/true) as the pointer
// leaves and re-enters the pressed object; dragBegin, drag..., dragEnd when
// it is dragged; pointerUp; then pointerClick when it is released over the
// pressed object and no other object took the drag. deselected() when a
// press lands on some other object (or on nothing) afterwards.

#include "platform/ui/UiPointerEvent.h"

namespace zindelo {

class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;

  virtual bool takesPresses() const { return false; }
  virtual bool takesDrags() const { return false; }

  virtual void pointerDown(const UiPointerEvent&) {}
  virtual void pointerInside(bool) {}
  virtual void pointerUp(const UiPointerEvent&) {}
  virtual void pointerClick(const UiPointerEvent&) {}
  virtual void dragBegin(const UiPointerEvent&) {}
  virtual void drag(const UiPointerEvent&) {}
  virtual void dragEnd(const UiPointerEvent&) {}
  virtual void deselected() {}
};

}  // namespace zindelo
