/*
 * Checks how UTF-8 bytes decode to code points, with replacements for ill-formed input, and how
 * typed text is counted, measured and shortened by whole characters. Two tables of cases feed one
 * parameterised test each, and plain tests cover empty text and the continuation byte range.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/CaseNames.h"

namespace zindelo {
namespace {

struct DecodeCase {
  const char* label;
  std::string bytes;
  std::u32string expected;
};

// gtest finds this through the argument's namespace, so it must stay beside the struct. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.label;
}

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesOrReplacesEachIllFormedSequenceOnce) {
  // A valid start cut short gives one replacement: E2 82 before "A" decodes to R, A. A byte that
  // cannot continue the sequence before it is judged anew: 80 may not follow E0, so E0 80 AF gives
  // three.
  EXPECT_EQ(Utf8::decode(GetParam().bytes), GetParam().expected);
}

constexpr char32_t R = Utf8::kReplacement;

// Some literals are split in two because a hex escape takes every hex digit after it: "\x80b"
// would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    ::testing::Values(DecodeCase{"ascii", "Hi\n!", U"Hi\n!"},
                      DecodeCase{"two_byte_accent", "caf\xC3\xA9", U"caf\u00E9"},
                      DecodeCase{"three_byte_euro", "\xE2\x82\xAC", U"\u20AC"},
                      DecodeCase{"four_byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      DecodeCase{"stray_continuation",
                                 "a\x80"
                                 "b",
                                 {U'a', R, U'b'}},
                      DecodeCase{"truncated_at_end", "a\xE2\x82", {U'a', R}},
                      DecodeCase{"truncated_before_ascii",
                                 "\xE2\x82"
                                 "A",
                                 {R, U'A'}},
                      DecodeCase{"overlong_two_byte", "\xC0\xAF", {R, R}},
                      DecodeCase{"overlong_three_byte", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"past_last_code_point", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"never_valid_bytes", "\xFF\xFE", {R, R}},
                      DecodeCase{"last_code_point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"}),
    testutil::PrintedName());

// Typed text is edited a whole character at a time: "é" is 2 bytes, "日" 3, "😀" 4.
struct TypedTextCase {
  const char* label;
  std::string text;
  std::size_t characters;
  // A stray continuation byte counts as no character but still measures 1 byte, so stepping
  // through text by this length moves on.
  std::size_t firstCharacterBytes;
  std::string withoutLastCharacter;
};

void PrintTo(const TypedTextCase& c, std::ostream* os) {
  *os << c.label;
}

class Utf8TypedTextTest : public ::testing::TestWithParam<TypedTextCase> {};

TEST_P(Utf8TypedTextTest, CountsCutsAndDropsWholeCharacters) {
  const TypedTextCase& c = GetParam();
  EXPECT_EQ(Utf8::characterCount(c.text), c.characters);
  EXPECT_EQ(Utf8::characterBytes(c.text, 0), c.firstCharacterBytes);
  // The last character is dropped in place, so the test works on a copy of the constant parameter.
  std::string dropped = c.text;
  Utf8::dropLastCharacter(dropped);
  EXPECT_EQ(dropped, c.withoutLastCharacter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8TypedTextTest,
    ::testing::Values(TypedTextCase{"ascii", "abc", 3, 1, "ab"},
                      TypedTextCase{"two_byte_first",
                                    "\xC3\xA9"
                                    "a",
                                    2, 2, "\xC3\xA9"},
                      TypedTextCase{"three_byte_both", "\xE6\x97\xA5\xE6\x9C\xAC", 2, 3,
                                    "\xE6\x97\xA5"},
                      TypedTextCase{"four_byte_last", "a\xF0\x9F\x98\x80", 2, 1, "a"},
                      TypedTextCase{"stray_continuation", "\x80", 0, 1, ""}),
    testutil::PrintedName());

// Empty text has no last byte to look at, and dropping from it must leave it empty.
TEST(Utf8TypedText, EmptyTextHasNoCharacterToDrop) {
  std::string text;
  Utf8::dropLastCharacter(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(Utf8::characterCount(text), 0u);
}

// Continuation bytes have the bits 10xxxxxx, 0x80 to 0xBF, and both ends are tried. Where char is
// signed these values are negative, and the answers must be the same.
TEST(Utf8TypedText, OnlyContinuationBytesContinue) {
  EXPECT_FALSE(Utf8::isContinuationByte('a'));
  EXPECT_FALSE(Utf8::isContinuationByte('\xC3'));
  EXPECT_TRUE(Utf8::isContinuationByte('\x80'));
  EXPECT_TRUE(Utf8::isContinuationByte('\xBF'));
  EXPECT_FALSE(Utf8::isContinuationByte('\xF0'));
}

}  // namespace
}  // namespace zindelo
