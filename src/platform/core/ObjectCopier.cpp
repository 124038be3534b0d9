/*
 * Copies a scene object tree in two passes that share a CopyContext. The first builds objects and
 * components depth first, recording which copy stands for which original and queuing each
 * component's fields. The second copies the queued fields, using those records to redirect
 * references within the tree.
 */
#include "platform/core/ObjectCopier.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

namespace {

struct PendingFields {
  const Component* from;
  Component* to;
  const ComponentType* type;
};

std::unique_ptr<SceneObject> copyStructure(const SceneObject& original, CopyContext& context,
                                           std::vector<PendingFields>& pending) {
  auto copy = std::make_unique<SceneObject>(original.name());
  copy->setTag(original.tag());
  copy->setActive(original.activeSelf());
  auto& from = original.transform();
  auto& to = copy->transform();
  to.setLocalPosition(from.localPosition());
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  // Recorded for the field pass, where a reference to this original must find its counterpart.
  context.objects[&original] = copy.get();

  for (auto& component : original.components()) {
    const ComponentType* type = Registry::instance().typeOf(*component);
    if (!type) {
      Log::warning("Instantiate: '" + original.path() +
                   "' has a component of an unregistered type; it is left out");
      // Skipped components get no entry in the context and no queued fields; the rest of the
      // object is still copied.
      continue;
    }
    Component& made = copy->addComponent(type->create());
    made.setEnabled(component->enabled());
    context.components[component.get()] = &made;
    // Fields wait because one may refer to a sibling or child that is not yet built.
    pending.push_back({component.get(), &made, type});
  }
  for (auto& child : original.children()) {
    copy->adoptChild(copyStructure(*child, context, pending));
  }
  return copy;
}

}  // namespace

std::unique_ptr<SceneObject> ObjectCopier::copy(const SceneObject& original) {
  CopyContext context;
  std::vector<PendingFields> pending;
  auto root = copyStructure(original, context, pending);
  // Fields last, once every object and component of the copy exists.
  for (auto& p : pending) {
    for (auto& field : p.type->fields) field.copy(*p.from, *p.to, context);
  }
  return root;
}

}  // namespace zindelo
