/*
 * Ties one bridge handle to a scope: construction takes it out of the value and destruction
 * releases it.
 */
#include "platform/native/NativeRef.h"

#include <utility>

#include "platform/core/Log.h"

namespace zindelo {

NativeRef::NativeRef(NativeBridge& bridge, const NativeValue& value) : bridge_(&bridge) {
  if (const auto* object = std::get_if<NativeObject>(&value)) object_ = *object;
}

// The source is left with handle 0, so its destructor releases nothing.
NativeRef::NativeRef(NativeRef&& other) noexcept
    : bridge_(other.bridge_), object_(std::exchange(other.object_, NativeObject{})) {}

NativeRef::~NativeRef() {
  if (!holds()) return;
  if (auto released = bridge_->release(object_); !released) Log::warning(released.error());
}

}  // namespace zindelo
