/*
 * Exercises the line editor directly, with no GUI or engine around it: typing, backspace, caret
 * moves, forward delete and the length limit. Text is UTF-8, while lengths, limits and caret
 * positions count code points, so many cases use characters of two to four bytes. The table-driven
 * test types at the end of a starting text, and the others move the caret about or check the
 * static helpers.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/gui/LineEditor.h"
#include "support/CaseNames.h"

namespace zindelo {
namespace {

// One typing case: the text to start with, what is typed into it, the limit in characters and the
// text that must result.
struct TypingCase {
  const char* name;
  const char* start;
  const char* typed;
  int maxLength;
  const char* expected;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name;
}

class GuiLineEditorTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(GuiLineEditorTyping, TypesAtTheEndWithinTheLimit) {
  const TypingCase& c = GetParam();
  // The starting text is cut to the limit at once: "abcdef" with a limit of 4 becomes "abcd"
  // before anything is typed.
  LineEditor editor(c.start, c.maxLength);
  // Characters are handled one by one, so a backspace can make room for the next: "abc" at limit 3
  // takes "\bd" and becomes "ab", then "abd". In the same way "ab" with "c\b\bd" goes abc, ab, a,
  // ad.
  editor.type(c.typed);
  EXPECT_EQ(editor.text(), c.expected);
  EXPECT_EQ(editor.caret(), editor.length());
}

// Multi-byte characters count once: "é" is 2 bytes, "日" 3, "😀" 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiLineEditorTyping,
    ::testing::Values(TypingCase{"noLimit", "", "Hello", LineEditor::kNoLimit, "Hello"},
                      TypingCase{"cutAtTheLimit", "", "abcdef", 3, "abc"},
                      TypingCase{"twoByteCutAtTheLimit", "", "ééééé", 3, "ééé"},
                      TypingCase{"threeByteAfterText", "日本", "語です", 3, "日本語"},
                      TypingCase{"fourByteAfterText", "ab", "😀😀", 3, "ab😀"},
                      TypingCase{"textLongerThanTheLimit", "abcdef", "", 4, "abcd"},
                      TypingCase{"zeroLimit", "", "abc", 0, ""},
                      TypingCase{"backspaceMakesRoom", "abc", "\bd", 3, "abd"},
                      TypingCase{"backspace", "Hello", "\b", LineEditor::kNoLimit, "Hell"},
                      TypingCase{"threeBackspaces", "Hello", "\b\b\b", LineEditor::kNoLimit, "He"},
                      TypingCase{"backspaceDropsAWholeCharacter", "añ", "\b", LineEditor::kNoLimit,
                                 "a"},
                      TypingCase{"backspaceOnNothing", "", "\b", LineEditor::kNoLimit, ""},
                      TypingCase{"backspaceOverTyped", "ab", "c\b\bd", LineEditor::kNoLimit, "ad"},
                      TypingCase{"controlCharactersAreDropped", "", "a\tb\nc\rd\x7f",
                                 LineEditor::kNoLimit, "abcd"}),
    testutil::PrintedName());

TEST(GuiLineEditorTest, TwentyFiveCharacterLimitCountsCharactersNotBytes) {
  LineEditor editor("", 25);
  std::string typed;
  for (int i = 0; i < 30; ++i) typed += "ß";
  editor.type(typed);
  EXPECT_EQ(editor.length(), 25u);
  // The 25 characters kept are two bytes each, so the string holds 50 bytes.
  EXPECT_EQ(editor.text().size(), 50u);
}

TEST(GuiLineEditorTest, CaretMovesAndEditsInTheMiddle) {
  LineEditor editor("aéc");
  // The caret starts at the end, 3, and moves to 2, so the X lands between é and c and leaves the
  // caret after it at 3.
  editor.moveLeft();
  editor.type("X");
  EXPECT_EQ(editor.text(), "aéXc");
  // Two steps take the caret from 3 to 1, just before the é; one step passes a whole character
  // whatever its byte length.
  editor.moveLeft();
  editor.moveLeft();
  editor.deleteForward();  // the "é"
  EXPECT_EQ(editor.text(), "aXc");
  // The caret is still at 1 after the forward delete, so the backspace removes the a and brings it
  // to 0.
  editor.type("\b");
  EXPECT_EQ(editor.text(), "Xc");
  EXPECT_EQ(editor.caret(), 0u);
  editor.moveLeft();  // stays at the start
  editor.type("\b");
  EXPECT_EQ(editor.text(), "Xc");
  // A position past the end is brought back to the length, here 2.
  editor.setCaret(99);
  EXPECT_EQ(editor.caret(), 2u);
  editor.deleteForward();  // nothing after the end
  EXPECT_EQ(editor.text(), "Xc");
}

// The characters take 1, 2, 3 and 4 bytes, so they start at offsets 0, 1, 3 and 6 and the text
// ends at 10. An index past the last character gives that end.
TEST(GuiLineEditorTest, ClipAndByteOffsetCountCodePoints) {
  EXPECT_EQ(LineEditor::clip("日本語", 2), "日本");
  EXPECT_EQ(LineEditor::clip("日本語", LineEditor::kNoLimit), "日本語");
  EXPECT_EQ(LineEditor::byteOffset("aé日😀", 0), 0u);
  EXPECT_EQ(LineEditor::byteOffset("aé日😀", 2), 3u);
  EXPECT_EQ(LineEditor::byteOffset("aé日😀", 3), 6u);
  EXPECT_EQ(LineEditor::byteOffset("aé日😀", 9), 10u);
}

}  // namespace
}  // namespace zindelo
