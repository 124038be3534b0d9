/*
 * Links an event to an operation by name and keeps that link as JSON. Reading resolves the target
 * through the ReadContext and checks the operation against the Registry, so an unknown name is
 * refused on loading and not at the first event. Invoking looks up the type again from the live
 * component and leaves argument conversion to ComponentType::invoke. A ValueError passes to the
 * caller on reading, but becomes a log line on invoking.
 */
#include "platform/core/OperationBinding.h"

#include <algorithm>

#include "platform/core/AssetLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace zindelo {

// The lookup holds `scene` by reference, so the context must not outlive it.
ReadContext readContextFor(Scene& scene) {
  return {[&scene](std::string_view path) { return scene.find(path); }, &scene.context().assets()};
}

void OperationBinding::invoke(const Json& eventArgs) const {
  Component* component = target.get();
  // A destroyed target, or one in no scene, makes the event a silent no-op.
  if (!component || !component->scene()) return;
  const ComponentType* type = Registry::instance().typeOf(*component);
  if (!type) {
    Log::error("Binding to " + operation + " failed: its target's type is not registered");
    return;
  }
  try {
    // The presence of `args` decides, not its content: with "args": [] a toggle raising [true]
    // still calls the overload without parameters.
    type->invoke(*component, operation, args ? *args : eventArgs,
                 readContextFor(*component->scene()));
  } catch (const ValueError& e) {
    Log::error("Binding to " + componentPath(*component) + "." + operation +
               " failed: " + e.what());
  }
}

Json ValueTraits<OperationBinding>::write(const OperationBinding& b) {
  Json out;
  out["target"] = ValueTraits<Ref<Component>>::write(b.target);
  out["operation"] = b.operation;
  if (b.args) out["args"] = *b.args;
  return out;
}

void ValueTraits<OperationBinding>::read(const Json& j, OperationBinding& out,
                                         const ReadContext& c) {
  if (!j.is_object() || !j.contains("target") || !j.contains("operation") ||
      !j["operation"].is_string()) {
    throw ValueError("expected {\"target\": PATH, \"operation\": NAME}");
  }
  // Filled apart from `out`, so a throw below leaves the caller's binding as it was.
  OperationBinding binding;
  ValueTraits<Ref<Component>>::read(j["target"], binding.target, c);
  binding.operation = j["operation"].get<std::string>();
  if (j.contains("args")) {
    if (!j["args"].is_array()) throw ValueError("args: expected an array");
    binding.args = j["args"];
  }
  const ComponentType* type =
      binding.target ? Registry::instance().typeOf(*binding.target) : nullptr;
  if (!type || !type->hasOperation(binding.operation)) {
    throw ValueError("no operation " + quotedName(binding.operation) + " on " +
                     describeJson(j["target"]));
  }
  // Fixed arguments that no overload takes would fail on every event; refuse them now.
  if (binding.args && std::none_of(type->operations.begin(), type->operations.end(), [&](auto& op) {
        return op.name == binding.operation && op.arity == binding.args->size();
      })) {
    throw ValueError(quotedName(binding.operation) + " on " + describeJson(j["target"]) +
                     " takes no " + std::to_string(binding.args->size()) + " arguments");
  }
  out = std::move(binding);
}

void ValueTraits<OperationBinding>::copy(const OperationBinding& from, OperationBinding& to,
                                         const CopyContext& c) {
  // This also copies the handle to the original's target; the next line then sets it through the
  // copy context.
  to = from;
  ValueTraits<Ref<Component>>::copy(from.target, to.target, c);
}

}  // namespace zindelo
