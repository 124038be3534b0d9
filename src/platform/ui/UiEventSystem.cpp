/*
 * Finds the UI elements under a point and turns each frame's pointer state into handler calls.
 * press() hit-tests once and stores a press target and a drag target; move() and release() work
 * from these and hit-test again only to learn whether the pointer is still over the pressed
 * object. That press state lasts until reset(), run by release, by the next press and on
 * disabling. Handlers are looked up anew at each dispatch, so a target that no longer resolves or
 * has no active handler gets no call.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace zindelo {

ZINDELO_REGISTER(UiEventSystem) {
  r.field("dragThreshold", &UiEventSystem::dragThreshold_)
      .field("pressed", &UiEventSystem::pressed_)
      .field("selected", &UiEventSystem::selected_)
      .field("dragging", &UiEventSystem::dragging_);
}

namespace {

enum class Kind { Presses, Drags };

// The handlers are gathered before any is called, so the walk over components() is finished by the
// time a handler can change that list.
std::vector<UiPointerHandler*> handlersOn(SceneObject& object, Kind kind) {
  std::vector<UiPointerHandler*> found;
  for (auto& c : object.components()) {
    auto* handler = dynamic_cast<UiPointerHandler*>(c.get());
    if (!handler || !c->isActiveAndEnabled()) continue;
    if (kind == Kind::Presses ? handler->takesPresses() : handler->takesDrags())
      found.push_back(handler);
  }
  return found;
}

// The hit object or the nearest of its parents inside the canvas with a taker
// of that kind; none when that one is in motion.
SceneObject* firstTaker(SceneObject* from, Kind kind) {
  // The walk stops at the canvas's object without asking it, so a handler placed on that object
  // itself takes nothing.
  for (SceneObject* o = from; o && !o->getComponent<Canvas>(); o = o->parent()) {
    if (!handlersOn(*o, kind).empty()) return UiEventSystem::inMotion(*o) ? nullptr : o;
  }
  return nullptr;
}

template <class F>
void dispatch(const Ref<SceneObject>& target, Kind kind, F call) {
  if (SceneObject* object = target.get()) {
    for (UiPointerHandler* handler : handlersOn(*object, kind)) call(*handler);
  }
}

}  // namespace

std::vector<UiHit> UiEventSystem::raycastAll(const Scene& scene, glm::vec2 screenPoint) {
  const EngineContext& context = scene.context();
  if (!context.onScreen(screenPoint)) return {};
  std::vector<UiNode> nodes = UiTree::collect(scene, context.screenSize());
  std::vector<UiHit> hits;
  // Nodes come in drawing order; walking them backwards puts the topmost hit first, and callers
  // rely on that when they take front().
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->contains(screenPoint) || !it->overlapsScreen(context.screenSize())) continue;
    for (auto& c : it->object->components()) {
      auto* graphic = dynamic_cast<UiGraphic*>(c.get());
      if (graphic && graphic->raycastTarget() && graphic->isActiveAndEnabled()) {
        hits.push_back({it->object, graphic, it->canvas, it->canvasScale});
        // One hit per object is enough, even when it carries several graphics.
        break;
      }
    }
  }
  // The topmost modal rect shown keeps the points outside it for its opener.
  auto modal =
      std::find_if(nodes.rbegin(), nodes.rend(), [](const UiNode& n) { return n.rect->modal; });
  if (modal != nodes.rend()) {
    SceneObject* popup = modal->object;
    std::erase_if(hits, [popup](const UiHit& h) {
      return h.object != popup && !h.object->isDescendantOf(*popup);
    });
    // The opener stands in at any point outside the popup, even one far from its own rect. A press
    // and a release at two different outside points therefore both land on it and still make a
    // click. Its graphic may be null.
    if (hits.empty() && popup->parent()) {
      hits.push_back({popup->parent(), popup->parent()->getComponent<UiGraphic>(), modal->canvas,
                      modal->canvasScale});
    }
  }
  return hits;
}

bool UiEventSystem::isPointerOverUi(const Scene& scene, glm::vec2 screenPoint) {
  return !raycastAll(scene, screenPoint).empty();
}

bool UiEventSystem::isPointerOverUi(Scene& scene) {
  const Input* input = scene.context().service<Input>();
  return input && isPointerOverUi(scene, input->pointerPosition());
}

UiEventSystem* UiEventSystem::find(const Scene& scene) {
  UiEventSystem* found = nullptr;
  scene.forEachObject([&](SceneObject& o) {
    // The walk has no early exit, so later objects are skipped by this test once one is found.
    if (found || o.destroyMarked()) return;
    auto* system = o.getComponent<UiEventSystem>();
    if (system && system->isActiveAndEnabled()) found = system;
  });
  return found;
}

const SceneObject* UiEventSystem::inMotion(const SceneObject& object) {
  const TweenRunner* tweens =
      object.scene() ? object.scene()->context().service<TweenRunner>() : nullptr;
  if (!tweens) return nullptr;
  for (const SceneObject* o = &object; o && !o->getComponent<Canvas>(); o = o->parent()) {
    if (tweens->moves(*o)) return o;
  }
  return nullptr;
}

void UiEventSystem::tick() {
  const Input* input = context().service<Input>();
  if (!input || find(*scene()) != this) return;
  glm::vec2 point = input->pointerPosition();
  // A new press replaces the move step. The release test below is separate, so a tap that goes
  // down and up within one frame still presses and clicks.
  if (input->pointerWentDown()) {
    press(point);
  } else if (tracking_ && point != lastPosition_) {
    move(point);
  }
  if (input->pointerWentUp() && tracking_) release(point);
  lastPosition_ = point;
}

void UiEventSystem::disable() {
  reset();
}

UiPointerEvent UiEventSystem::eventAt(glm::vec2 point) const {
  return {point, point - lastPosition_, pressPosition_};
}

bool UiEventSystem::overPressed(glm::vec2 point) const {
  SceneObject* target = pressed_.get();
  if (!target) return false;
  // A hit on a child, such as a button's caption, counts as over the target; another element
  // covering the target does not.
  auto hits = raycastAll(*scene(), point);
  return !hits.empty() &&
         (hits.front().object == target || hits.front().object->isDescendantOf(*target));
}

void UiEventSystem::select(SceneObject* object) {
  // The old selection is copied because selected_ changes before the dispatch: a handler that asks
  // for selectedObject() in deselected() already sees the new one.
  Ref<SceneObject> previous = selected_;
  if (previous.get() == object) return;
  selected_ = object;
  dispatch(previous, Kind::Presses, [](UiPointerHandler& h) { h.deselected(); });
}

// The selection is left alone, so it outlives the press that made it.
void UiEventSystem::reset() {
  tracking_ = dragging_ = clickCancelled_ = inside_ = false;
  pressed_ = nullptr;
  dragged_ = nullptr;
}

void UiEventSystem::press(glm::vec2 point) {
  reset();
  auto hits = raycastAll(*scene(), point);
  SceneObject* top = hits.empty() ? nullptr : hits.front().object;
  SceneObject* target = firstTaker(top, Kind::Presses);
  select(target);
  tracking_ = true;
  inside_ = true;
  pressed_ = target;
  dragged_ = firstTaker(top, Kind::Drags);
  pressScale_ = hits.empty() ? 1 : hits.front().canvasScale;
  // Set before eventAt(), which makes the delta of pointerDown zero.
  pressPosition_ = lastPosition_ = point;
  UiPointerEvent event = eventAt(point);
  dispatch(pressed_, Kind::Presses, [&](UiPointerHandler& h) { h.pointerDown(event); });
}

void UiEventSystem::move(glm::vec2 point) {
  // Built before lastPosition_ advances. At dragBegin the delta covers only the latest step; the
  // whole way since the press is position minus pressPosition.
  UiPointerEvent event = eventAt(point);
  if (dragged_ && !dragging_) {
    bool own = dragged_.get() == pressed_.get();
    // The threshold is scaled to pixels: 20 canvas units at a canvas scale of 1.5 need 30 pixels
    // of travel. The pressed object's own drag skips this wait.
    if (own || glm::length(point - pressPosition_) >= dragThreshold_ * pressScale_) {
      dragging_ = true;
      // Someone else's drag (a scroll view around a button) takes the click away.
      if (!own && pressed_) {
        // This holds until reset(), so coming back over the button neither sends
        // pointerInside(true) nor restores the click.
        clickCancelled_ = true;
        if (inside_) {
          inside_ = false;
          dispatch(pressed_, Kind::Presses, [](UiPointerHandler& h) { h.pointerInside(false); });
        }
      }
      dispatch(dragged_, Kind::Drags, [&](UiPointerHandler& h) { h.dragBegin(event); });
    }
  }
  // The frame that starts a drag sends both dragBegin and drag, with the same event.
  if (dragging_) dispatch(dragged_, Kind::Drags, [&](UiPointerHandler& h) { h.drag(event); });
  if (!clickCancelled_ && pressed_) {
    bool over = overPressed(point);
    if (over != inside_) {
      inside_ = over;
      dispatch(pressed_, Kind::Presses, [over](UiPointerHandler& h) { h.pointerInside(over); });
    }
  }
  lastPosition_ = point;
}

void UiEventSystem::release(glm::vec2 point) {
  UiPointerEvent event = eventAt(point);
  if (dragging_) dispatch(dragged_, Kind::Drags, [&](UiPointerHandler& h) { h.dragEnd(event); });
  Ref<SceneObject> target = pressed_;
  // Decided before pointerUp runs, so a handler that moves or hides things there does not change
  // whether this was a click. An object that took its own drag can still be clicked.
  bool click = !clickCancelled_ && overPressed(point);
  dispatch(target, Kind::Presses, [&](UiPointerHandler& h) { h.pointerUp(event); });
  if (click) dispatch(target, Kind::Presses, [&](UiPointerHandler& h) { h.pointerClick(event); });
  // Comes last so that handlers can still read pressedObject() and dragging() during the calls
  // above.
  reset();
}

}  // namespace zindelo
