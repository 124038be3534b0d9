#pragma once
// App behaviour attached to a scene object. The engine calls the hooks:
// wake (once, when the object is first active in a live scene), enable and
// disable (on every change of "active and enabled"), start (once, at the
// beginning of the first frame in which it is active and enabled, before its
// first tick), tick (every frame), gui (the immediate-mode passes) and
// destroyed (when it is removed).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zindelo {

class EngineContext;
class Scene;
class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  // The live scene this component is in; null for a template's components.
  Scene* scene() const;
  // The engine as a component sees it; only while in a live scene.
  EngineContext& context() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // The name this type is registered under ("" when it is not registered).
  const std::string& typeName() const;

  template <class T>
  T* getComponent() const;

  // Starts a routine owned by this component, run at once up to its first wait.
  RoutineHandle startRoutine(Routine routine);
  void stopAllRoutines();

 protected:
  virtual void wake() {}
  virtual void enable() {}
  virtual void start() {}
  virtual void tick() {}
  virtual void gui() {}
  virtual void disable() {}
  virtual void destroyed() {}

 private:
  friend class SceneObject;
  friend class Scene;

  using Hook = void (Component::*)();
  // Runs one hook; an exception from it is logged and the frame goes on, as
  // for a routine, so one faulty component cannot end the app.
  void runHook(Hook hook, const char* hookName);
  friend class EngineContext;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool enableHookRan_ = false;  // enable() ran without a disable() since
  bool destroyMarked_ = false;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace zindelo

#include "platform/core/SceneObject.h"

namespace zindelo {
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
}  // namespace zindelo
