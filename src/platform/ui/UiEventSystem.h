#pragma once
// The UI's input: which elements lie under a screen point, and the frame's
// pointer turned into presses, drags, releases and clicks on the controls.
//
// Hit test (raycastAll): every graphic that is a raycast target, active and
// enabled, whose rect contains the point: inside the clip of its scroll
// views, not scaled to nothing (itself or a parent); topmost first (the
// reverse of drawing order: later canvases, later siblings, children over
// parents, the top layer over everything). A point off the screen hits
// nothing and a rect wholly outside the screen (touching its edge from
// outside at most) is never hit; one partly outside is hit where it shows.
// While a modal rect (an open drop-down list) is shown, points outside it
// hit only the control that opened it.
//
// Who takes a press: only what a user can reach. The topmost hit covers what
// lies under it, and the press goes to the first object from it up its
// parents that takes presses (drags likewise), unless that object or a parent
// up to its canvas is in motion (inMotion): a position or scale tween of the
// TweenRunner is changing it. A panel sliding out is already leaving, one
// sliding in (or a button scaling in from nothing) is not yet where it
// settles. Such a press takes nothing; the moving control still covers what
// lies under it, so the tap does not fall through to the controls or the
// scene behind. The rule is asked when the pointer goes down only: the
// release of a press under way is judged by where things lie, so a control
// that moves in answer to its own press still gets its click. Nothing else
// counts as motion, so nothing meant to be pressed is locked out by it:
// alpha and colour tweens, a scroll view's inertia (its own motion, not a
// tween), a graphic moving inside a still control (the control is what takes
// the press), a tween whose start and end are the same.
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
  // The object or the nearest of its parents up to its canvas that a running
  // position or scale tween moves; null when they are all at rest.
  static const SceneObject* inMotion(const SceneObject& object);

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
