/*
 * Turns a bridge value into short text by visiting whichever alternative it holds.
 */
#include "platform/native/NativeValue.h"

namespace zindelo {

std::string describe(const NativeValue& value) {
  struct Describer {
    std::string operator()(std::monostate) const { return "nothing"; }
    // The quotes tell the text "7" from the number 7, and the text "nothing" from an absent value.
    std::string operator()(const std::string& text) const { return '"' + text + '"'; }
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(NativeObject object) const {
      return "object #" + std::to_string(object.handle);
    }
  };
  return std::visit(Describer{}, value);
}

}  // namespace zindelo
