#pragma once
// A keyboard handle as a component field: the dump shows its text and
// status, a file can only say null (a keyboard is opened by code, never
// loaded), and an instantiated copy starts without one, since a handle
// belongs to the edit that opened it.

#include <memory>

#include "platform/core/ValueTraits.h"
#include "platform/input/KeyboardHandle.h"

namespace zindelo {

template <>
struct ValueTraits<std::shared_ptr<KeyboardHandle>> {
  static constexpr const char* kind = "keyboard handle";
  static Json write(const std::shared_ptr<KeyboardHandle>& v);
  static void read(const Json& j, std::shared_ptr<KeyboardHandle>& out, const ReadContext& c);
  static void copy(const std::shared_ptr<KeyboardHandle>& from, std::shared_ptr<KeyboardHandle>& to,
                   const CopyContext& c);
};

}  // namespace zindelo
