#pragma once
// A component's registered fields as the scene files write and read them,
// for tests that look at or set state the class keeps private.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Json.h"
#include "platform/core/Registry.h"

namespace zindelo::testutil {

inline Json registeredField(const Component& component, const std::string& name) {
  return Registry::instance().typeOf(component)->field(name)->write(component);
}

inline void setRegisteredField(Component& component, const std::string& name, const Json& value) {
  Registry::instance().typeOf(component)->field(name)->read(component, value, ReadContext{});
}

}  // namespace zindelo::testutil
