#pragma once
// One native class of the desktop bridge: its static methods and fields by
// name. It answers on the main thread inside the call; a later answer goes
// through bridge.reply(), from any thread.

#include <string_view>

#include "platform/core/Result.h"
#include "platform/native/NativeValue.h"

namespace zindelo {

class NativeBridge;

class NativeClass {
 public:
  NativeClass() = default;
  virtual ~NativeClass() = default;
  NativeClass(const NativeClass&) = delete;
  NativeClass& operator=(const NativeClass&) = delete;

  virtual Result<NativeValue> callStatic(NativeBridge& bridge, std::string_view method,
                                         const NativeArgs& args) = 0;
  virtual Result<NativeValue> getStatic(NativeBridge& bridge, std::string_view field) = 0;
};

}  // namespace zindelo
