/*
 * Hands out handle numbers from a counter and keeps what each one names in a map; release erases
 * the entry, so a later find returns null.
 */
#include "platform/native/NativeHandles.h"

#include <utility>

namespace zindelo {

NativeObject NativeHandles::open(Kind kind, std::string name) {
  // Counting starts at 1, which leaves 0 free as the null handle.
  NativeObject object{next_++};
  live_.emplace(object.handle, Referent{kind, std::move(name)});
  return object;
}

const NativeHandles::Referent* NativeHandles::find(NativeObject handle) const {
  auto found = live_.find(handle.handle);
  return found == live_.end() ? nullptr : &found->second;
}

Result<void> NativeHandles::release(NativeObject handle) {
  if (live_.erase(handle.handle) == 0) {
    return Failure{"native handle #" + std::to_string(handle.handle) + " is not held"};
  }
  return {};
}

}  // namespace zindelo
