// Keyboard handles: each open has its own text and done status, and only the
// latest open holds the keyboard.

#include "platform/input/TypedScreenKeyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"

namespace zindelo {
namespace {

TEST(ScreenKeyboardTest, EachOpenHasItsOwnTextAndDoneStatus) {
  TypedScreenKeyboard keyboard;
  auto first = keyboard.open("one", {});
  keyboard.type("!");
  keyboard.pressDone();
  auto second = keyboard.open("two", {});
  keyboard.type("?");

  EXPECT_EQ(first->text(), "one!");
  EXPECT_TRUE(first->done());
  EXPECT_FALSE(first->isOpen());  // taken over by the later open
  EXPECT_EQ(second->text(), "two?");
  EXPECT_FALSE(second->done());
  EXPECT_EQ(keyboard.shown(), second);
  EXPECT_EQ(keyboard.timesOpened(), 2);
}

// An item that stops its edit after another item began one leaves that one's keyboard up.
TEST(ScreenKeyboardTest, ClosingAnEarlierHandleKeepsALaterKeyboardShown) {
  TypedScreenKeyboard keyboard;
  auto earlier = keyboard.open("", {});
  auto later = keyboard.open("", {});
  earlier->close();
  EXPECT_TRUE(keyboard.visible());
  keyboard.type("x");
  EXPECT_EQ(later->text(), "x");
  EXPECT_EQ(earlier->text(), "");

  later->close();
  EXPECT_FALSE(keyboard.visible());
  keyboard.type("y");  // nobody shown: goes nowhere
  EXPECT_EQ(later->text(), "x");
}

TEST(ScreenKeyboardTest, TypingAppliesBackspacesAndTheCharacterLimit) {
  struct Case {
    const char* what;
    std::string start;
    int limit;
    std::string typed;
    std::string text;
  };
  const Case cases[] = {
      {"backspace drops the last character", "ab", 0, "\b", "a"},
      {"backspace on an empty text changes nothing", "", 0, "\b\b", ""},
      {"backspace drops a whole character", "hé", 0, "\b", "h"},
      {"the limit counts characters", "", 3, "héllo", "hél"},
      {"a backspace makes room under the limit", "abc", 3, "\bd", "abd"},
  };
  for (const Case& c : cases) {
    TypedScreenKeyboard keyboard;
    auto handle = keyboard.open(c.start, {.characterLimit = c.limit});
    keyboard.type(c.typed);
    EXPECT_EQ(handle->text(), c.text) << c.what;
  }
}

// The keyboard owns the backspace: its text has it applied once, and the
// frame's typed text keeps the "\b" only for GUI text fields.
TEST(ScreenKeyboardTest, TheFramesBackspaceReachesTheHandleOnce) {
  Input input;
  auto handle = input.keyboard().open("abc", {});
  input.textTyped("\b");
  input.keyPressed(KeyCode::Return);
  input.beginFrame();
  EXPECT_EQ(handle->text(), "ab");
  EXPECT_TRUE(handle->done());
  EXPECT_EQ(input.typedText(), "\b");
}

}  // namespace
}  // namespace zindelo
