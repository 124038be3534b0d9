/*
 * Checks that a case name is the parameter's printed text with each disallowed byte replaced.
 */
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zindelo {
namespace {

struct Named {
  const char* name;
};

// Has to share Named's namespace, where gtest finds it by argument-dependent lookup.
void PrintTo(const Named& named, std::ostream* os) {
  *os << named.name;
}

TEST(CaseNamesTest, ACaseIsNamedWhatItsParameterPrintsWithOnlyLettersDigitsAndUnderscores) {
  const testutil::PrintedName name;
  EXPECT_EQ(name(::testing::TestParamInfo<Named>(Named{"two_byte_accent"}, 0)), "two_byte_accent");
  EXPECT_EQ(name(::testing::TestParamInfo<Named>(Named{"fonts/Arial.ttf"}, 3)), "fonts_Arial_ttf");
  // Replacement goes byte by byte: the accented letter is two bytes in UTF-8 and gives two
  // underscores, as do the comma and space.
  EXPECT_EQ(testutil::caseName("size 0.25, caf\xC3\xA9"), "size_0_25__caf__");
}

}  // namespace
}  // namespace zindelo
