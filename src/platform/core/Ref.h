#pragma once
// Weak handle to a scene object or component: tests as absent once the
// target is destroyed (removed at the end of a frame).

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace zindelo {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? target->token() : nullptr), pointer_(target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return token_ && token_->target ? pointer_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Absent handles are equal to each other and to nullptr, as in the scene's own view.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<const ObjectToken> token_;
  T* pointer_ = nullptr;
};

}  // namespace zindelo
