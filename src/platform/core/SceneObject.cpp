/*
 * Keeps component hooks in step with the object tree as objects are activated, moved or extended.
 * Such changes lead to refreshComponent, which compares the hooks already run with what the tree
 * now calls for and runs the difference. Hooks run only in a live scene, so a subtree must be
 * attached to its scene before it is refreshed. Owning pointers lead down the tree, while the
 * links to parent and scene are plain pointers back.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace zindelo {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children and components go first, while this object can still be asked about.
  children_.clear();
  // Members are destroyed in reverse order of declaration, so without these calls the components
  // would go before the children.
  components_.clear();
}

// One inactive ancestor is enough for false: with Canvas inactive, Canvas/Panel is inactive even
// if its own flag is set.
bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes. Under an inactive parent both answers are false, so the flag is
  // stored and no hook runs.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (wasActive != activeInHierarchy()) refreshActivation();
}

void SceneObject::refreshActivation() {
  // Snapshots: hooks may add components or children while this runs.
  std::vector<Component*> components;
  for (auto& c : components_) components.push_back(c.get());
  for (auto* c : components) refreshComponent(*c);
  std::vector<SceneObject*> children;
  for (auto& child : children_) children.push_back(child.get());
  for (auto* child : children) {
    // A child whose own flag is off is inactive whatever its ancestors do, so its subtree has
    // nothing to update.
    if (child->activeSelf_) child->refreshActivation();
  }
}

// Can be called repeatedly: woken_ lets wake run once, and enableHookRan_ makes enable and disable
// alternate. Components marked for destruction are left alone.
void SceneObject::refreshComponent(Component& c) {
  if (!scene_ || !scene_->live() || c.destroyMarked_) return;
  if (activeInHierarchy() && !c.woken_) {
    // Set before the hook, as are the flags below, so a refresh started from inside the hook does
    // not run it again.
    c.woken_ = true;
    c.runHook(&Component::wake, "wake");
  }
  // Asked again because wake may have changed the activation.
  bool active = activeInHierarchy();
  bool wantEnabled = active && c.enabled_ && c.woken_;
  if (wantEnabled && !c.enableHookRan_) {
    c.enableHookRan_ = true;
    c.runHook(&Component::enable, "enable");
  } else if (!wantEnabled && c.enableHookRan_) {
    c.enableHookRan_ = false;
    c.runHook(&Component::disable, "disable");
  }
  // As a deactivated object cannot run routines, its routines end.
  if (!active) c.stopAllRoutines();
}

void SceneObject::attachTo(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->attachTo(scene);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

// Moves the owning pointer to the end of the new parent's list, or of the scene's top level.
// Putting an object under itself or a descendant would make a cycle of owners, so that is logged
// and refused.
void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  // Outside a scene there is no top level to leave or join (a dormant root is owned elsewhere).
  if (!scene_ && (!parent_ || !parent)) return;
  if (parent && (parent == this || parent->isDescendantOf(*this))) {
    Log::error("Cannot put '" + path() + "' under its own descendant '" + parent->path() + "'");
    return;
  }
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& o) { return o.get() == this; });
  if (it == from.end()) return;

  // World values depend on the chain of parents, so they are taken before the move.
  glm::vec3 worldPosition = transform_.position();
  glm::quat worldRotation = transform_.rotation();
  glm::vec3 worldScale = transform_.lossyScale();
  bool wasActive = activeInHierarchy();

  // self keeps the object alive between the two lists; the erase then removes only an empty
  // pointer.
  auto self = std::move(*it);
  from.erase(it);
  Scene* scene = parent ? parent->scene_ : scene_;
  parent_ = parent;
  (parent ? parent->children_ : scene->roots_).push_back(std::move(self));
  attachTo(scene);

  if (keepWorldPlacement) {
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1);
    // World scale is the product of the scales up the tree, so a world scale of 6 under a parent
    // scale of 2 needs a local 3. With a parent scale of 0 the world value is used undivided.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.setLocalScale({divide(worldScale.x, parentScale.x),
                              divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
  }
  if (wasActive != activeInHierarchy()) refreshActivation();
}

// Follows the first match at each step and does not back up: of two children named "Panel" only
// the first is searched. An empty path gives null, not this object.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& child : current->children_) {
      if (child->name_ == step) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

// child must not be null. Parent and scene are set before waking, since the hooks depend on both.
SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
  SceneObject& adopted = *child;
  adopted.parent_ = this;
  children_.push_back(std::move(child));
  adopted.attachTo(scene_);
  if (adopted.activeInHierarchy()) adopted.wakeTree();
  return adopted;
}

void SceneObject::wakeTree() {
  if (!scene_ || !scene_->live()) return;
  refreshActivation();
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  components_.push_back(std::move(component));
  // Comes last, as wake and enable may run inside this call and need the owner set.
  refreshComponent(added);
  return added;
}

}  // namespace zindelo
