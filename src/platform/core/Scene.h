#pragma once
// A scene owns its top-level scene objects. Once live (awaken), objects and
// components added to it wake at once; before that a loader fills it and
// then wakes everything together, so every wake runs before any start.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

class Component;
class EngineContext;

class Scene {
 public:
  Scene(std::string name, EngineContext& context);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  EngineContext& context() const { return context_; }
  bool live() const { return live_; }
  // Wakes and enables every active component, in scene order.
  void awaken();
  // Tears every object down (disable and destroyed hooks) and removes it.
  void unload();

  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Takes over a tree built elsewhere (a loaded file, a copy).
  SceneObject& adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // A path ("Canvas/DecoratePanel") from the top level, or a bare name found
  // anywhere, depth first in scene order; inactive objects are found too.
  SceneObject* find(std::string_view nameOrPath) const;
  void forEachObject(const std::function<void(SceneObject&)>& visit) const;
  template <class T>
  T* findComponent() const;

  // A deep copy whose references inside the original point into the copy.
  // It wakes and enables inside this call and starts next frame.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, const glm::vec3& position,
                           const glm::quat& rotation, SceneObject* parent = nullptr);

  // Marks for removal at the end of the frame; twice is harmless.
  void destroy(SceneObject& object);
  void destroy(Component& component);

  // Frame phases, called by the engine.
  void runStarts();
  void runTicks();
  void runGui();
  void removeDestroyed();

 private:
  friend class SceneObject;

  // Active, enabled, not destroyed components in scene order.
  std::vector<Component*> activeComponents() const;
  void tearDown(SceneObject& object);
  void tearDown(Component& component);

  std::string name_;
  EngineContext& context_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<SceneObject>> destroyedObjects_;
  std::vector<Ref<Component>> destroyedComponents_;
};

// Destroys through the object's own scene (at the end of the frame).
void destroy(SceneObject& object);
void destroy(Component& component);

template <class T>
T* Scene::findComponent() const {
  T* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found) found = o.getComponent<T>();
  });
  return found;
}

}  // namespace zindelo
