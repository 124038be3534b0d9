#pragma once
// The handles a bridge has given out and not yet had back. A handle names a
// registered class or an object a class handed out; released, it is gone for
// good (handles are never reused), so a stale one is caught, not mistaken.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Result.h"
#include "platform/native/NativeValue.h"

namespace zindelo {

class NativeHandles {
 public:
  enum class Kind { Class, Object };
  struct Referent {
    Kind kind;
    std::string name;  // the class's name, or what the object is
  };

  NativeObject open(Kind kind, std::string name);
  // Null for a handle released or never given.
  const Referent* find(NativeObject handle) const;
  // Fails, changing nothing, for a handle released or never given.
  Result<void> release(NativeObject handle);
  std::size_t liveCount() const { return live_.size(); }

 private:
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, Referent> live_;
};

}  // namespace zindelo
