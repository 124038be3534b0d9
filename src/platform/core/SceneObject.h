#pragma once
// A node of the scene graph: name, tag, active flag, transform, children and
// components. It owns its children and components. Objects outside any scene
// (the roots of loaded templates) are dormant: their hooks never run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace zindelo {

class Component;
class Scene;

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "SceneObject");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Scene* scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  // Moves this object under parent (or to the scene's top level for null).
  void setParent(SceneObject* parent, bool keepWorldPlacement = true);
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // Takes a detached tree as the last child (it wakes if this object is live).
  SceneObject& adoptChild(std::unique_ptr<SceneObject> child);
  // A descendant by a path of names ("Panel/InputField"); first match per step.
  SceneObject* findChild(std::string_view path) const;
  bool isDescendantOf(const SceneObject& ancestor) const;
  // "Canvas/DecoratePanel": names from the top level down.
  std::string path() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  T* addComponent();
  Component& addComponent(std::unique_ptr<Component> component);

  bool destroyMarked() const { return destroyMarked_; }

 private:
  friend class Scene;
  friend class Component;

  void attachTo(Scene* scene);
  // Brings every component's hooks in line with the current activation.
  void refreshActivation();
  void refreshComponent(Component& component);
  void wakeTree();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyMarked_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (!activeInHierarchy()) return nullptr;
  if (auto* own = getComponent<T>()) return own;
  for (auto& child : children_) {
    if (auto* found = child->getComponentInChildren<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* SceneObject::addComponent() {
  return static_cast<T*>(&addComponent(std::make_unique<T>()));
}

}  // namespace zindelo
