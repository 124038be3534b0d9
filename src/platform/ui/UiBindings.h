#pragma once
// Raises a control's scene-file bindings with the event's values (a toggle's
// state, a slider's value). A binding with fixed args passes those; one to
// an operation that takes no arguments calls it without the event's values,
// as a colour slider bound to colorSliderChanged() needs; otherwise the
// values are passed and a mismatch is logged by the binding.

#include <vector>

#include "platform/core/Json.h"
#include "platform/core/OperationBinding.h"

namespace zindelo {

class UiBindings {
 public:
  static void invoke(const std::vector<OperationBinding>& bindings,
                     const Json& eventArgs = Json::array());
};

}  // namespace zindelo
