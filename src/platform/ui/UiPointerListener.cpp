/*
 * Passes each press and release on its object first to the registered bindings, then to the C++
 * event.
 */
#include "platform/ui/UiPointerListener.h"

#include "platform/ui/UiBindings.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

ZINDELO_REGISTER(UiPointerListener) {
  r.field("onPointerDown", &UiPointerListener::onPointerDown_)
      .field("onPointerUp", &UiPointerListener::onPointerUp_);
}

UiPointerListener& UiPointerListener::on(SceneObject& object) {
  if (auto* listener = object.getComponent<UiPointerListener>()) return *listener;
  return *object.addComponent<UiPointerListener>();
}

void UiPointerListener::wake() {
  // UiTree leaves out objects without a rect, so the object gets one here.
  UiRect::on(sceneObject());
}

void UiPointerListener::pointerDown(const UiPointerEvent&) {
  // A binding may destroy this object and the listener with it; the Ref is tested before down_, a
  // member, is touched.
  Ref<SceneObject> self(&sceneObject());
  UiBindings::invoke(onPointerDown_, Json::array({sceneObject().path()}));
  if (self) down_.raise(*self);
}

void UiPointerListener::pointerUp(const UiPointerEvent&) {
  Ref<SceneObject> self(&sceneObject());
  UiBindings::invoke(onPointerUp_, Json::array({sceneObject().path()}));
  if (self) up_.raise(*self);
}

}  // namespace zindelo
