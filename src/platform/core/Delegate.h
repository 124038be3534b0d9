#pragma once
// A callable that compares equal to another bound to the same target and
// member (or the same free function), so an Event can remove "the same"
// handler as the language's multicast delegates do. A handler bound to a
// scene object or component, or a lambda given one as its owner, is skipped
// once that object is destroyed.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace zindelo {

template <class... Args>
class Delegate {
 public:
  Delegate(void (*function)(Args...))
      : call_(function), identity_(reinterpret_cast<std::uintptr_t>(function)) {}

  template <class T>
  Delegate(T* target, void (T::*method)(Args...))
      : call_([target, method](Args... args) { (target->*method)(args...); }),
        object_(target),
        identity_(0) {
    static_assert(sizeof(method) <= kMethodBytes);
    std::memcpy(method_.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, T>) {
      liveness_ = target->token();
      tracked_ = true;
    }
  }

  // A lambda or other callable: equal only to copies of this delegate. Function
  // pointers go to the constructor above; a lambda without captures converts to
  // one too, but is still a lambda here.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !(std::is_pointer_v<F> &&
                                                std::is_convertible_v<F, void (*)(Args...)>)>>
  explicit Delegate(F callable) : call_(std::move(callable)), identity_(nextUniqueId()) {}

  // A lambda that uses its owner (typically capturing `this`): it stops running
  // once the owner is destroyed, as a member-function handler would, instead of
  // reaching through a dangling capture. Equal only to copies of this delegate.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
  Delegate(const Object* owner, F callable)
      : call_(std::move(callable)),
        object_(owner),
        identity_(nextUniqueId()),
        liveness_(owner->token()),
        tracked_(true) {}

  void operator()(Args... args) const {
    if (alive()) call_(args...);
  }

  bool alive() const {
    if (!tracked_) return true;
    auto token = liveness_.lock();
    return token && token->target;
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.object_ == b.object_ && a.identity_ == b.identity_ && a.method_ == b.method_;
  }

 private:
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
  static std::uintptr_t nextUniqueId() {
    static std::atomic<std::uintptr_t> counter{1};
    // Odd-numbered so it never collides with a function's (aligned) address.
    return (counter++ << 1) | 1u;
  }

  std::function<void(Args...)> call_;
  const void* object_ = nullptr;
  std::uintptr_t identity_ = 0;
  std::array<unsigned char, kMethodBytes> method_{};
  std::weak_ptr<const ObjectToken> liveness_;
  bool tracked_ = false;
};

}  // namespace zindelo
