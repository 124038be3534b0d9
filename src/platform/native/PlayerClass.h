#pragma once
// The application's own native class (native::kPlayerClass): its static
// field `currentActivity` gives a new handle on the app's activity at each
// read, which the reader releases. It has no static methods.

#include "platform/native/NativeClass.h"

namespace zindelo {

class PlayerClass : public NativeClass {
 public:
  Result<NativeValue> callStatic(NativeBridge& bridge, std::string_view method,
                                 const NativeArgs& args) override;
  Result<NativeValue> getStatic(NativeBridge& bridge, std::string_view field) override;
};

}  // namespace zindelo
