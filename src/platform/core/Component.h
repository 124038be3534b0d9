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

class Engine;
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
  Engine& engine() const;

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
  friend class Engine;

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
