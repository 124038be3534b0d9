#pragma once
// The values that cross the native class bridge, typed as the native side
// types them: text, 32-bit integers, booleans and handles on native objects
// (a class, the app's activity). Nothing (std::monostate) is the result of a
// method that returns none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Result.h"

namespace zindelo {

// A handle the bridge gave out; it stays valid until released (NativeBridge::release).
struct NativeObject {
  std::uint64_t handle = 0;
  friend bool operator==(NativeObject, NativeObject) = default;
};

using NativeValue = std::variant<std::monostate, std::string, std::int32_t, bool, NativeObject>;
using NativeArgs = std::vector<NativeValue>;

// "nothing", "\"text\"", "7", "true", "object #3": for logs, failures and the test double's record.
std::string describe(const NativeValue& value);

template <class T>
constexpr std::string_view nativeTypeName() {
  if constexpr (std::is_same_v<T, std::string>) return "string";
  if constexpr (std::is_same_v<T, std::int32_t>) return "int";
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, NativeObject>) return "object";
}

// The arguments as the types a method takes, or a failure naming the method and its signature.
template <class... T>
Result<std::tuple<T...>> unpackArgs(std::string_view method, const NativeArgs& args) {
  return [&]<std::size_t... I>(std::index_sequence<I...>)->Result<std::tuple<T...>> {
    if (args.size() != sizeof...(T) || !(std::holds_alternative<T>(args[I]) && ...)) {
      std::string signature;
      ((signature += (I == 0 ? "" : ", ") + std::string(nativeTypeName<T>())), ...);
      return Failure{std::string(method) + " takes (" + signature + ")"};
    }
    return std::tuple<T...>{std::get<T>(args[I])...};
  }
  (std::index_sequence_for<T...>{});
}

}  // namespace zindelo
