#pragma once
// A typed lookup of the platform services a component may use (input, tweens,
// cameras, the renderer, ...). The engine owns the services and lists them
// here; core only knows their types by name, so adding a service never
// touches core.

#include <map>

namespace zindelo {

class Services {
 public:
  using Key = const void*;

  // One address per type; unlike typeid it needs no complete type, so a
  // caller that only forward-declares a service can still look it up.
  template <class T>
  static Key keyOf() {
    static const char key = 0;
    return &key;
  }

  template <class T>
  void provide(T* service) {
    if (service) {
      entries_[keyOf<T>()] = service;
    } else {
      entries_.erase(keyOf<T>());
    }
  }

  // Null when no service of that type is there (a test without a renderer, say).
  template <class T>
  T* find() const {
    auto found = entries_.find(keyOf<T>());
    return found == entries_.end() ? nullptr : static_cast<T*>(found->second);
  }

 private:
  std::map<Key, void*> entries_;
};

}  // namespace zindelo
