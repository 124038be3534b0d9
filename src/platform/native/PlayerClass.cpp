/*
 * Answers for the app's own class: any method call fails with a message naming the method, and the
 * one known field yields an object handle opened through the bridge.
 */
#include "platform/native/PlayerClass.h"

#include <string>

#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"

namespace zindelo {

Result<NativeValue> PlayerClass::callStatic(NativeBridge&, std::string_view method,
                                            const NativeArgs&) {
  return Failure{std::string(native::kPlayerClass) + " has no static method '" +
                 std::string(method) + "'"};
}

Result<NativeValue> PlayerClass::getStatic(NativeBridge& bridge, std::string_view field) {
  if (field != native::kCurrentActivity) {
    return Failure{std::string(native::kPlayerClass) + " has no static field '" +
                   std::string(field) + "'"};
  }
  // Two reads add two to the bridge's live count until both handles are released.
  return NativeValue{bridge.openObject("the app's activity")};
}

}  // namespace zindelo
