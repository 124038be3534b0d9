#pragma once
// Readable names for the cases of a parameterised suite. Each parameter type
// has a PrintTo that prints a short name of its case, which ctest shows after
// "GetParam() ="; PrintedName makes the case's name from the same text, so
// the two never disagree:
//
//   void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.label; }
//   INSTANTIATE_TEST_SUITE_P(Cases, Utf8DecodeTest, ::testing::Values(...),
//                            testutil::PrintedName());

#include <gtest/gtest.h>

#include <string>

namespace zindelo::testutil {

// gtest takes only ASCII letters, digits and '_' in a case name; any other byte becomes '_'.
inline std::string caseName(std::string text) {
  for (char& c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!keep) c = '_';
  }
  return text;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: what PrintTo prints, as a case name.
struct PrintedName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return caseName(::testing::PrintToString(info.param));
  }
};

}  // namespace zindelo::testutil
