/*
 * Holds the registered component types and answers lookups by name or by C++ type. The name map
 * owns the entries and the type map points into them, so an accepted entry must stay in place once
 * added. Calls by name go through ComponentType::invoke, which chooses among overloads by argument
 * count and then by whether the arguments convert.
 */
#include "platform/core/Registry.h"

#include "platform/core/Component.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"

namespace zindelo {

namespace {
// The result points into the vector, so it is valid only until that vector grows; of two equal
// names the first is found.
const FieldInfo* findNamed(const std::vector<FieldInfo>& infos, const std::string& name) {
  for (auto& info : infos) {
    if (info.name == name) return &info;
  }
  return nullptr;
}
}  // namespace

const FieldInfo* ComponentType::field(const std::string& fieldName) const {
  return findNamed(fields, fieldName);
}

const FieldInfo* ComponentType::property(const std::string& propertyName) const {
  return findNamed(properties, propertyName);
}

bool ComponentType::hasOperation(const std::string& operationName) const {
  for (auto& op : operations) {
    if (op.name == operationName) return true;
  }
  return false;
}

Json ComponentType::invoke(Component& target, const std::string& operationName, const Json& args,
                           const ReadContext& context) const {
  if (!args.is_array()) throw ValueError("arguments must be an array");
  std::string mismatch;
  // Overloads are tried in registration order. With two that take one argument, a value the first
  // cannot read goes on to the second; if both refuse, the second's reason is reported.
  for (auto& op : operations) {
    if (op.name != operationName || op.arity != args.size()) continue;
    // Arguments are all read before the call, so a failed overload has done nothing.
    try {
      return op.call(target, args, context);
    } catch (const ValueError& e) {
      mismatch = e.what();
    }
  }
  if (!hasOperation(operationName)) {
    throw ValueError(quotedName(name) + " has no operation " + quotedName(operationName));
  }
  // An empty mismatch here means that the name exists but no overload has this argument count.
  if (!mismatch.empty()) throw ValueError(operationName + ": " + mismatch);
  throw ValueError(operationName + " takes no " + std::to_string(args.size()) + " arguments");
}

Registry& Registry::instance() {
  // Built on first use, so registrations run by static initializers in other source files find it
  // ready in whatever order they run.
  static Registry registry;
  return registry;
}

ComponentType& Registry::add(std::string name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create) {
  auto entry =
      std::make_unique<ComponentType>(ComponentType{name, type, std::move(create), {}, {}, {}});
  // Refers to the heap entry, so it stays valid when the owning pointer is moved below.
  ComponentType& added = *entry;
  if (byName_.count(name)) {
    // The first stays: replacing it would leave its type's lookup pointing at a freed entry.
    Log::error("Component type " + quotedName(name) + " is registered twice");
    rejected_.push_back(std::move(entry));  // the registration block still fills something
    return added;
  }
  byType_[type] = &added;
  byName_[std::move(name)] = std::move(entry);
  return added;
}

const ComponentType* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* Registry::typeOf(const Component& component) const {
  // typeid gives the object's dynamic type, matched exactly: an unregistered subclass of a
  // registered component is not found.
  return find(std::type_index(typeid(component)));
}

const std::string& Registry::nameOf(const Component& component) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unregistered;
  const ComponentType* type = typeOf(component);
  return type ? type->name : unregistered;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  // Names come out sorted, as the map keeps them; rejected duplicates add nothing.
  for (auto& [name, type] : byName_) out.push_back(name);
  return out;
}

}  // namespace zindelo
