#pragma once
// Multicast event: add appends a handler, remove takes out the last equal
// one, raise calls a snapshot of the list, so handlers that add or remove
// during a raise change only later raises. Adding twice runs twice.

#include <algorithm>
#include <vector>

#include "platform/core/Delegate.h"

namespace zindelo {

template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void operator+=(Handler handler) { add(std::move(handler)); }
  // add(this, &T::method) or add(this, lambda): for a scene object or
  // component either handler ends with it.
  template <class Owner, class F>
  void add(Owner* owner, F callable) {
    add(Handler(owner, std::move(callable)));
  }

  void remove(const Handler& handler) {
    auto last = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (last != handlers_.rend()) handlers_.erase(std::next(last).base());
  }
  void operator-=(const Handler& handler) { remove(handler); }

  void raise(Args... args) {
    // Handlers whose scene object or component is gone are dropped first.
    std::erase_if(handlers_, [](const Handler& h) { return !h.alive(); });
    auto snapshot = handlers_;
    for (auto& handler : snapshot) handler(args...);
  }

  bool hasSubscribers() const {
    return std::any_of(handlers_.begin(), handlers_.end(), [](auto& h) { return h.alive(); });
  }
  // Handlers that would run: those of destroyed owners do not count.
  std::size_t count() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](auto& h) { return h.alive(); }));
  }
  void clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace zindelo
