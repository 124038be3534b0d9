#pragma once
// One registration per component type: its name, factory, fields (private
// working state included), properties and public operations. That single
// declaration serves scene files, instantiation, UI bindings, script calls
// and the inspector dump.
//
//   class Spinner : public Component { ZINDELO_COMPONENT(Spinner); float speed = 90; ... };
//   ZINDELO_REGISTER(Spinner) {
//     r.field("speed", &Spinner::speed).operation("Reverse", &Spinner::Reverse);
//   }

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/ValueTraits.h"

namespace zindelo {

class Component;

struct FieldInfo {
  std::string name;
  const char* kind;
  std::function<Json(const Component&)> write;
  std::function<void(Component&, const Json&, const ReadContext&)> read;
  // Null for properties: their state lives in fields, which are copied.
  std::function<void(const Component&, Component&, const CopyContext&)> copy;
};

struct OperationInfo {
  std::string name;
  std::size_t arity;
  // Converts the arguments (throws ValueError when they do not fit) and calls.
  std::function<Json(Component&, const Json& args, const ReadContext&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<FieldInfo> properties;
  std::vector<OperationInfo> operations;

  const FieldInfo* field(const std::string& fieldName) const;
  const FieldInfo* property(const std::string& propertyName) const;
  bool hasOperation(const std::string& operationName) const;
  // Picks the overload whose arguments fit; throws ValueError when none does.
  Json invoke(Component& target, const std::string& operationName, const Json& args,
              const ReadContext& context) const;
};

class Registry {
 public:
  static Registry& instance();

  ComponentType& add(std::string name, std::type_index type,
                     std::function<std::unique_ptr<Component>()> create);
  const ComponentType* find(const std::string& name) const;
  const ComponentType* find(std::type_index type) const;
  const ComponentType* typeOf(const Component& component) const;
  const std::string& nameOf(const Component& component) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
  std::vector<std::unique_ptr<ComponentType>> rejected_;  // second registrations of a name
};

}  // namespace zindelo

#include "platform/core/Registration.h"
