#pragma once
// A UI event bound in a scene file to a public operation by name:
//   {"target": "AppManager#AppManager", "operation": "StickerBtnClicked"}
// With "args" the given arguments are passed; without, the event's own
// values (a toggle's state, a slider's value) are.

#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Ref.h"
#include "platform/core/ValueTraits.h"

namespace zindelo {

class Component;
class Scene;

struct OperationBinding {
  Ref<Component> target;
  std::string operation;
  std::optional<Json> args;

  // A failed call is logged; the event goes on to its other bindings.
  void invoke(const Json& eventArgs = Json::array()) const;
};

// Reads references by path in a live scene (script arguments, binding arguments).
ReadContext readContextFor(Scene& scene);

template <>
struct ValueTraits<OperationBinding> {
  static constexpr const char* kind = "operation binding";
  static Json write(const OperationBinding& b);
  static void read(const Json& j, OperationBinding& out, const ReadContext& c);
  static void copy(const OperationBinding& from, OperationBinding& to, const CopyContext& c);
};

}  // namespace zindelo
