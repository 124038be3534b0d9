#pragma once
// Holds a handle from the bridge and gives it back when it goes, so a
// caller releases it on every path, an early return or a failure included.
// It holds nothing for a value that is no object (a failed lookup's fallback).

#include "platform/native/NativeBridge.h"

namespace zindelo {

class NativeRef {
 public:
  NativeRef(NativeBridge& bridge, const NativeValue& value);
  ~NativeRef();
  NativeRef(NativeRef&& other) noexcept;
  NativeRef(const NativeRef&) = delete;
  NativeRef& operator=(const NativeRef&) = delete;
  NativeRef& operator=(NativeRef&&) = delete;

  // The handle, or the null handle when it holds none.
  NativeObject get() const { return object_; }
  bool holds() const { return object_.handle != 0; }

 private:
  NativeBridge* bridge_;
  NativeObject object_;
};

}  // namespace zindelo
