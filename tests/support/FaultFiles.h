#pragma once
// Inputs that once broke the app (tests/data/faults/README.md lists them),
// and the reasons JsonFile gives for the two kinds of fault they hold.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/JsonFile.h"

namespace zindelo::testutil {

inline std::filesystem::path faultsDir() {
  return std::filesystem::path(ZINDELO_TESTS_DIR) / "data/faults";
}

inline std::filesystem::path faultFile(std::string_view name) {
  return faultsDir() / name;
}

// The reason after "FILE: " for a file nested deeper than JsonFile::kMaxDepth.
inline std::string tooDeepReason() {
  return "not valid JSON: arrays and objects nested deeper than " +
         std::to_string(JsonFile::kMaxDepth) + " levels";
}

// The reason after "FILE: " for the number 1e400.
inline std::string numberOverflowReason() {
  return "not valid JSON: number overflow parsing '1e400'";
}

}  // namespace zindelo::testutil
