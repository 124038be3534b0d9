#pragma once
// A number that changes whenever what it stands for changes (pixels, values,
// vertices). Numbers come from one counter, so no two objects, not even one
// freed and another made at its address, ever share one: a frame's signature
// can name an object by its version alone.

#include <atomic>
#include <cstdint>

namespace zindelo {

class ContentVersion {
 public:
  ContentVersion() : value_(next()) {}
  ContentVersion(const ContentVersion&) : value_(next()) {}
  ContentVersion& operator=(const ContentVersion&) {
    bump();
    return *this;
  }

  void bump() { value_ = next(); }
  std::uint64_t value() const { return value_; }

 private:
  static std::uint64_t next() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }

  std::uint64_t value_;
};

}  // namespace zindelo
