/*
 * Passes an event to its bindings in order, deciding for each whether the target's registered
 * operation wants the event's values or none.
 */
#include "platform/ui/UiBindings.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

namespace {
bool takesArity(const ComponentType& type, const std::string& operation, std::size_t arity) {
  return std::any_of(type.operations.begin(), type.operations.end(), [&](const OperationInfo& op) {
    return op.name == operation && op.arity == arity;
  });
}
}  // namespace

void UiBindings::invoke(const std::vector<OperationBinding>& bindings, const Json& eventArgs) {
  // A snapshot: a handler may change the control's bindings.
  std::vector<OperationBinding> snapshot = bindings;
  for (const OperationBinding& binding : snapshot) {
    Component* target = binding.target.get();
    // Looked up inside the loop because an earlier handler may have destroyed this target.
    const ComponentType* type = target ? Registry::instance().typeOf(*target) : nullptr;
    // A slider's [0.5] bound to an operation registered only without arguments is sent as []; if a
    // one-argument form exists too, that one gets the value.
    if (!binding.args && type && !takesArity(*type, binding.operation, eventArgs.size()) &&
        takesArity(*type, binding.operation, 0)) {
      binding.invoke(Json::array());
    } else {
      binding.invoke(eventArgs);
    }
  }
}

}  // namespace zindelo
