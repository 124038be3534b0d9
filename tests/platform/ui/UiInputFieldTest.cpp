/*
 * Drives the scene's input field through the engine's input queue: a tap on it takes focus and
 * raises the screen keyboard, and typed text then reaches the field, its label and the probe. Each
 * input helper runs a frame, so its effect can be read right after the call. The field's limit of
 * five characters comes from the scene file and shapes the expected texts.
 */
#include "platform/ui/UiInputField.h"

#include <gtest/gtest.h>

#include "platform/input/ScreenKeyboard.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

class UiInputFieldTest : public testutil::UiSceneTest {
 protected:
  UiInputField& field() { return component<UiInputField>("Canvas/Field"); }
  std::string shown() { return component<UiLabel>("Canvas/Field/Text").text(); }
};

TEST_F(UiInputFieldTest, TakesTypedTextOnlyWhileFocused) {
  type("ignored");
  EXPECT_EQ(field().text(), "");
  tap(testutil::fieldPoint());
  EXPECT_TRUE(field().focused());
  EXPECT_TRUE(engine->input().keyboard().visible());
  type("Hi");
  EXPECT_EQ(field().text(), "Hi");
  EXPECT_EQ(shown(), "Hi");
  // One line only: the text typed before the tap changed nothing, so it raised no event either.
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Typed Hi"});
}

TEST_F(UiInputFieldTest, StopsAtItsCharacterLimit) {
  struct Case {
    std::vector<std::string> typed;  // one frame each
    const char* text;
  };
  // In the last case the backspace cuts "Hello" to "Hell", so of "p!" just the "p" fits under the
  // limit of five.
  const Case cases[] = {
      {{"Hello World"}, "Hello"},
      {{"Hel", "lo", "!!"}, "Hello"},
      {{"héllo wörld"}, "héllo"},  // characters, not bytes
      {{"Hello", "\b", "p!"}, "Hellp"},
  };
  for (const Case& c : cases) {
    // Builds a new engine and scene, so each case starts with an empty field that has no focus.
    SetUp();
    tap(testutil::fieldPoint());
    for (auto& text : c.typed) type(text);
    EXPECT_EQ(field().text(), c.text);
    ASSERT_TRUE(engine->input().keyboard().shown());
    EXPECT_EQ(engine->input().keyboard().shown()->text(), c.text);
  }
  // Text set from code is cut at five characters too, the space counted: "Too l".
  field().setText("Too long for it");
  EXPECT_EQ(field().text(), "Too l");
}

TEST_F(UiInputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
  tap(testutil::fieldPoint());
  type("Ann");
  engine->input().keyPressed(KeyCode::Return);
  engine->runFrame();
  EXPECT_FALSE(field().focused());
  EXPECT_FALSE(engine->input().keyboard().visible());
  type("x");
  EXPECT_EQ(field().text(), "Ann");

  tap(testutil::fieldPoint());
  type("a");
  tap(testutil::emptyPoint());
  EXPECT_FALSE(field().focused());
  // The second edit goes on from "Ann", so "a" gives "Anna". The "x" typed between the edits left
  // no line.
  EXPECT_EQ(probe->take(),
            (std::vector<std::string>{"Typed Ann", "Ended Ann", "Typed Anna", "Ended Anna"}));
}

TEST_F(UiInputFieldTest, ThePlaceholderShowsWhileTheTextIsEmpty) {
  const UiLabel& hint = component<UiLabel>("Canvas/Field/Hint");
  EXPECT_TRUE(hint.enabled());
  field().setText("Bo");
  engine->runFrame();
  EXPECT_FALSE(hint.enabled());
  field().setText("");
  // Read without running a frame, so clearing the text has to bring the hint back within the call.
  EXPECT_TRUE(hint.enabled());
}

}  // namespace
}  // namespace zindelo
