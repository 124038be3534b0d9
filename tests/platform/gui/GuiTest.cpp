/*
 * Drives a GUI text field through engine frames without a renderer and checks the text it returns,
 * its length limit and its focus. A test queues typing or pointer events on the input and then
 * runs a frame; the probe's pass draws the field, which consumes them. The field keeps no text of
 * its own for the caller: each pass hands in the current string and stores the one returned.
 * Switches in the fixture are read anew in each pass, so a test can stop drawing or focusing the
 * field between frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/input/Input.h"
#include "support/CaseNames.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using testutil::addGuiProbe;

// The desktop text input's field: named, given focus, at x 0, y 10, 200 x 25, at most 25
// characters.
class GuiTextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    addGuiProbe(engine->scene(), [this] {
      // A pass that draws nothing leaves text and focused as the last drawn pass set them.
      if (!drawField) return;
      Gui::setNextControlName("hiddenTextField");
      if (focusEveryPass) Gui::focusControl("hiddenTextField");
      text = Gui::textField({0, 10, 200, 25}, text, maxLength);
      // Read after the field is drawn, so it includes a focus change that the field made in this
      // very pass.
      focused = Gui::focusedControl();
    });
  }
  // The order matters: the text has to be queued before the frame whose pass is to receive it.
  void typeAndRun(const std::string& typed) {
    engine->input().textTyped(typed);
    engine->runFrame();
  }
  // Screen points count from the bottom-left; GUI points from the top-left.
  glm::vec2 screenPoint(glm::vec2 gui) const {
    return {gui.x, static_cast<float>(engine->screenSize().y) - gui.y};
  }
  // Press and release each get a frame of their own, so the GUI sees the button go down and then
  // up.
  void press(glm::vec2 gui) {
    engine->input().pointerPressed(screenPoint(gui));
    engine->runFrame();
    engine->input().pointerReleased(screenPoint(gui));
    engine->runFrame();
  }

  std::unique_ptr<Engine> engine = testutil::makeEngine();
  std::string text;
  std::string focused;
  int maxLength = 25;
  bool drawField = true;
  // While this is on, focus comes back in every pass that draws the field, so tests about gaining
  // or losing focus turn it off first.
  bool focusEveryPass = true;
};

TEST_F(GuiTextFieldTest, NamedAndFocusedFieldTakesTheTypedTextAndReturnsIt) {
  ASSERT_EQ(engine->renderer(), nullptr);
  typeAndRun("Hello");
  EXPECT_EQ(text, "Hello");
  EXPECT_EQ(focused, "hiddenTextField");
  engine->runFrame();  // nothing typed: the text stays
  EXPECT_EQ(text, "Hello");
  typeAndRun(", you");
  EXPECT_EQ(text, "Hello, you");
}

TEST_F(GuiTextFieldTest, BackspaceRemovesTheLastCharacter) {
  // The ñ takes two bytes in UTF-8, yet one backspace removes one whole character: Señor, Seño,
  // Señ.
  typeAndRun("Señor");
  typeAndRun("\b");
  EXPECT_EQ(text, "Seño");
  typeAndRun("\b");
  EXPECT_EQ(text, "Señ");
  typeAndRun("\b\b\b\b");  // one more than there is
  EXPECT_EQ(text, "");
}

TEST_F(GuiTextFieldTest, ATextSetByTheCallerIsEditedAtItsEnd) {
  text = "Click And Edit Text";
  typeAndRun("!");
  EXPECT_EQ(text, "Click And Edit Text!");
  // The caller replaces the text between frames, and the field goes on from the new string, not
  // from what it returned before.
  text = "New";
  // Characters of one frame apply in order: the backspace makes "Ne" and the w makes "New" again.
  typeAndRun("\bw");
  EXPECT_EQ(text, "New");
}

// One limit case: what is typed in a single frame, the limit in characters, and the text that must
// remain.
struct LimitCase {
  const char* name;
  const char* typed;
  int maxLength;
  const char* expected;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class GuiTextFieldLimit : public GuiTextFieldTest,
                          public ::testing::WithParamInterface<LimitCase> {};

TEST_P(GuiTextFieldLimit, StopsAtItsMaximumLengthInCharacters) {
  maxLength = GetParam().maxLength;
  typeAndRun(GetParam().typed);
  EXPECT_EQ(text, GetParam().expected);
  // In the cases given the text is already at its limit by now, so the extra letter is dropped and
  // does not push out an earlier one.
  typeAndRun("z");  // a later frame's typing stops there too
  EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiTextFieldLimit,
                         ::testing::Values(LimitCase{"ascii", "abcdefghijklmnopqrstuvwxyz0123", 25,
                                                     "abcdefghijklmnopqrstuvwxy"},
                                           // 2-byte characters: 25 of them are 50 bytes.
                                           LimitCase{"twoByte", "éééééééééééééééééééééééééééé", 25,
                                                     "ééééééééééééééééééééééééé"},
                                           LimitCase{"threeByte", "日本語のテキスト", 3, "日本語"},
                                           LimitCase{"fourByte", "a😀b😀c", 4, "a😀b😀"},
                                           LimitCase{"mixed", "añ日😀xyz", 4, "añ日😀"},
                                           LimitCase{"zero", "abc", 0, ""}),
                         testutil::PrintedName());

TEST_F(GuiTextFieldTest, WithoutFocusTypingGoesNowhereUntilTheFieldIsPressed) {
  focusEveryPass = false;
  // This typing is thrown away, not saved up: once the field has focus, the text becomes "kept"
  // and not "lostkept".
  typeAndRun("lost");
  EXPECT_EQ(text, "");
  EXPECT_EQ(focused, "");

  press({100, 22});  // inside the field
  EXPECT_EQ(focused, "hiddenTextField");
  typeAndRun("kept");
  EXPECT_EQ(text, "kept");

  press({100, 300});  // elsewhere: focus goes
  EXPECT_EQ(focused, "");
  typeAndRun("lost");
  EXPECT_EQ(text, "kept");
}

TEST_F(GuiTextFieldTest, FocusEndsWhenTheControlIsNotDrawn) {
  engine->runFrame();  // focused once
  // Without this the field would be focused again as soon as it is drawn, and the loss could not
  // be seen.
  focusEveryPass = false;
  drawField = false;
  // A single frame without the field is enough to end its focus; drawing it again does not bring
  // the focus back.
  engine->runFrame();
  drawField = true;
  typeAndRun("lost");
  EXPECT_EQ(text, "");
  EXPECT_EQ(focused, "");
}

// The second field has no name and never asks for focus, so the typing must not reach it although
// it is drawn in the same frames.
TEST_F(GuiTextFieldTest, OnlyTheFocusedOfTwoFieldsTakesTheTyping) {
  std::string other = "other";
  addGuiProbe(
      engine->scene(),
      [&] {
        other = Gui::textField({0, 100, 200, 25}, other, 25);
      },
      "Second");
  typeAndRun("mine");
  EXPECT_EQ(text, "mine");
  EXPECT_EQ(other, "other");
}

TEST(GuiPassTest, OutsideAPassTheCallsDoNothing) {
  EXPECT_FALSE(Gui::inPass());
  Gui::label("ignored");
  Gui::endArea();
  Gui::focusControl("x");
  // The text comes back whole although the limit is 1: outside a pass the field does not even cut
  // it to length.
  EXPECT_EQ(Gui::textField({0, 0, 10, 10}, "kept", 1), "kept");
  EXPECT_EQ(Gui::focusedControl(), "");
}

}  // namespace
}  // namespace zindelo
