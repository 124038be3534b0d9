#pragma once
// The UI's input: which elements lie under a screen point, and the frame's
// pointer turned into presses, drags, releases and clicks on the controls.
//
// Hit test (raycastAll): every graphic that is a raycast target, active and
// enabled, whose rect contains the point: inside the clip of its scroll
// views, not scaled to nothing; topmost first (the reverse of drawing
// order: later canvases, later siblings, children over parents, the top
// layer over everything). While a modal rect (an open drop-down list) is
// shown, points outside it hit only the control that opened it.
//
// Dispatch runs in this component's frame tick, reading the frame's input
// (see UiPointerHandler for who gets what, in which order). A drag starts at
// once when the pressed object takes drags itself (a slider), else after
// dragThreshold canvas units (a scroll view around a button). The canvas
// adds one when a scene has none; with several, the first active one works.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiPointerEvent.h"

namespace zindelo {

class Scene;
class UiPointerHandler;

class UiEventSystem : public Component {
  ZINDELO_COMPONENT(UiEventSystem);

 public:
  static std::vector<UiHit> raycastAll(const Scene& scene, glm::vec2 screenPoint);
  static bool isPointerOverUi(const Scene& scene, glm::vec2 screenPoint);
  // At the frame's pointer position.
  static bool isPointerOverUi(Scene& scene);
  // The first active event system of the scene.
  static UiEventSystem* find(const Scene& scene);

  SceneObject* pressedObject() const { return pressed_.get(); }
  SceneObject* selectedObject() const { return selected_.get(); }
  bool dragging() const { return dragging_; }

 protected:
  void tick() override;
  void disable() override;

 private:
  void press(glm::vec2 point);
  void move(glm::vec2 point);
  void release(glm::vec2 point);
  void select(SceneObject* object);
  void reset();
  UiPointerEvent eventAt(glm::vec2 point) const;
  // Whether the press target is the top hit at the point or one of its parents.
  bool overPressed(glm::vec2 point) const;

  float dragThreshold_ = 20;  // canvas units
  Ref<SceneObject> pressed_;
  Ref<SceneObject> dragged_;
  Ref<SceneObject> selected_;
  bool tracking_ = false;  // a press is under way
  bool dragging_ = false;
  bool clickCancelled_ = false;
  bool inside_ = false;
  float pressScale_ = 1;
  glm::vec2 pressPosition_{0};
  glm::vec2 lastPosition_{0};
};

}  // namespace zindelo
