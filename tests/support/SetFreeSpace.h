#pragma once
// A FreeSpace that says what the test sets, for every folder: no disk is filled.

#include <cstdint>
#include <optional>

#include "platform/io/FreeSpace.h"

namespace zindelo::testutil {

class SetFreeSpace : public FreeSpace {
 public:
  explicit SetFreeSpace(std::optional<std::uintmax_t> bytes) : bytes_(bytes) {}
  void set(std::optional<std::uintmax_t> bytes) { bytes_ = bytes; }
  std::optional<std::uintmax_t> available(const std::filesystem::path&) const override {
    return bytes_;
  }

 private:
  std::optional<std::uintmax_t> bytes_;
};

}  // namespace zindelo::testutil
