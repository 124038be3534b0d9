#pragma once
// How the engine reports a failure: a value, or the reason it could not be
// made (a fixed text that names what failed and why). Functions that can fail
// return a Result; nothing throws across an area's boundary.

#include <string>
#include <utility>
#include <variant>

namespace zindelo {

// The reason a Result failed; converts to a failed Result of any type.
struct Failure {
  std::string reason;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T valueOr(T fallback) && { return ok() ? std::move(value()) : std::move(fallback); }

  // The reason; empty when the Result holds a value.
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(state_).reason;
  }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return reason_; }

 private:
  bool failed_ = false;
  std::string reason_;
};

}  // namespace zindelo
