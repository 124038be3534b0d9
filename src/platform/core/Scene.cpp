/*
 * Owns a tree of scene objects through its roots and runs their components' hooks phase by phase.
 * Each phase takes a fresh list from activeComponents; runTicks and runGui pass over a component
 * until runStarts has set its started_ flag. Destruction has two steps: destroy only marks and
 * queues, and removeDestroyed later runs the teardown hooks and frees the memory, so pointers held
 * during a phase outlive a destroy call.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/ObjectCopier.h"

namespace zindelo {

namespace {
// The children are listed after the visit to their parent, so a child added by that visit is
// walked too. The copy lets a visitor add children without upsetting the loop.
void visitDepthFirst(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  visit(object);
  std::vector<SceneObject*> children;
  for (auto& child : object.children()) children.push_back(child.get());
  for (auto* child : children) visitDepthFirst(*child, visit);
}
}  // namespace

Scene::Scene(std::string name, EngineContext& context)
    : name_(std::move(name)), context_(context) {}

Scene::~Scene() {
  unload();
}

void Scene::unload() {
  // The last root goes first, and its whole subtree is torn down before pop_back frees it, so the
  // hooks still find their objects.
  while (!roots_.empty()) {
    tearDown(*roots_.back());
    roots_.pop_back();
  }
}

void Scene::awaken() {
  live_ = true;
  forEachObject([](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    std::vector<Component*> components;
    for (auto& c : o.components()) components.push_back(c.get());
    for (auto* c : components) o.refreshComponent(*c);
  });
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  if (parent) return parent->adoptChild(std::move(object));
  SceneObject& adopted = *object;
  adopted.parent_ = nullptr;
  // Filed among the roots before it is attached and woken, so code run by the waking can already
  // find it. The reference stays good because only the owning pointer moves.
  roots_.push_back(std::move(object));
  adopted.attachTo(this);
  if (adopted.activeInHierarchy()) adopted.wakeTree();
  return adopted;
}

SceneObject* Scene::find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // "A/B/C" looks for "B/C" under a root named "A". Roots may share a name, so a failed search
    // moves on to the next one.
    std::string_view top = nameOrPath.substr(0, slash);
    for (auto& root : roots_) {
      if (root->name() != top) continue;
      if (auto* found = root->findChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found && o.name() == nameOrPath) found = &o;
  });
  return found;
}

void Scene::forEachObject(const std::function<void(SceneObject&)>& visit) const {
  std::vector<SceneObject*> roots;
  for (auto& root : roots_) roots.push_back(root.get());
  for (auto* root : roots) visitDepthFirst(*root, visit);
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
  // Under a parent the copy keeps the original's local placement.
  return adopt(ObjectCopier::copy(original), parent);
}

SceneObject& Scene::instantiate(const SceneObject& original, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
  auto copy = ObjectCopier::copy(original);
  SceneObject& adopted = *copy;
  // Placed before adoption, so that anything woken by it sees the final position.
  adopted.transform().setLocalPosition(position);
  adopted.transform().setLocalRotation(rotation);
  if (parent) {
    // Placed in the world first, then put under the parent keeping that placement.
    adopt(std::move(copy), nullptr);
    adopted.setParent(parent, true);
    return adopted;
  }
  return adopt(std::move(copy), nullptr);
}

void Scene::destroy(SceneObject& object) {
  if (object.destroyMarked_) return;
  object.destroyMarked_ = true;
  destroyedObjects_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
  if (component.destroyMarked_) return;
  component.destroyMarked_ = true;
  destroyedComponents_.emplace_back(&component);
}

std::vector<Component*> Scene::activeComponents() const {
  std::vector<Component*> out;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    // An inactive or marked object hides its whole subtree, whatever the children's own flags say.
    if (!o.activeSelf() || o.destroyMarked()) return;
    for (auto& c : o.components()) {
      if (c->enabled() && !c->destroyMarked_) out.push_back(c.get());
    }
    for (auto& child : o.children()) collect(*child);
  };
  for (auto& root : roots_) collect(*root);
  return out;
}

void Scene::runStarts() {
  for (auto* c : activeComponents()) {
    // Tested again although the list was filtered, since an earlier hook in this loop may have
    // disabled or destroyed the component. The flag is set before the hook, so start is not
    // entered twice.
    if (!c->started_ && c->woken_ && c->isActiveAndEnabled() && !c->destroyMarked_) {
      c->started_ = true;
      c->runHook(&Component::start, "start");
    }
  }
}

void Scene::runTicks() {
  // Components added or enabled during the ticks start and tick next frame.
  for (auto* c : activeComponents()) {
    if (c->started_ && c->isActiveAndEnabled() && !c->destroyMarked_)
      c->runHook(&Component::tick, "tick");
  }
}

void Scene::runGui() {
  for (auto* c : activeComponents()) {
    // A component added during the ticks is in this newer list, but started_ holds it back until
    // runStarts has reached it.
    if (c->started_ && c->isActiveAndEnabled() && !c->destroyMarked_)
      c->runHook(&Component::gui, "gui");
  }
}

void Scene::tearDown(Component& c) {
  if (c.enableHookRan_) {
    // Cleared first, so a teardown reached again from inside the hook does not repeat disable.
    c.enableHookRan_ = false;
    c.runHook(&Component::disable, "disable");
  }
  c.stopAllRoutines();
  if (c.woken_) c.runHook(&Component::destroyed, "destroyed");
  c.expire();
}

void Scene::tearDown(SceneObject& object) {
  // An object's own components go before its children. Both lists are copied because a hook may
  // change the originals.
  std::vector<Component*> components;
  for (auto& c : object.components()) components.push_back(c.get());
  for (auto* c : components) tearDown(*c);
  std::vector<SceneObject*> children;
  for (auto& child : object.children()) children.push_back(child.get());
  for (auto* child : children) tearDown(*child);
  object.expire();
}

void Scene::removeDestroyed() {
  // Hooks run here may destroy more; those go in the same pass.
  while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
    // The batch is swapped out, so a destroy called from a hook lands in a fresh list that the
    // outer loop picks up.
    for (auto& ref : std::exchange(destroyedComponents_, {})) {
      Component* c = ref.get();
      if (!c) continue;
      // Fetched while the component still exists: erase_if frees it, and searches by pointer
      // because hooks may have shifted the list.
      SceneObject& owner = c->sceneObject();
      tearDown(*c);
      std::erase_if(owner.components_, [c](auto& owned) { return owned.get() == c; });
    }
    for (auto& ref : std::exchange(destroyedObjects_, {})) {
      SceneObject* o = ref.get();
      if (!o) continue;  // already removed with a destroyed ancestor
      tearDown(*o);
      auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
      std::erase_if(siblings, [o](auto& owned) { return owned.get() == o; });
    }
  }
}

void destroy(SceneObject& object) {
  // An object that belongs to no scene is left as it is.
  if (object.scene()) object.scene()->destroy(object);
}

void destroy(Component& component) {
  if (component.scene()) component.scene()->destroy(component);
}

}  // namespace zindelo
