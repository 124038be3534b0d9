/*
 * Checks how typed text reaches a text item and how the item's frame, hit volume and corner
 * buttons follow the text's width. A test creates an item, starts typing through the fixture's
 * helper, feeds characters with type(), then compares the item's own text with the shared
 * measuring text, whose bounds give the width. Desktop runs type into a hidden field with a length
 * limit, phone runs into the on-screen keyboard, so the platform has to be chosen with startScene
 * before the item is created.
 */
#include "decorate/TextMeshInput.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "decorate/TextItemTestScene.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {
namespace {

using testutil::TextItemSceneTest;

class TextMeshInputTest : public TextItemSceneTest {
 protected:
  // Starts typing as two quick taps on a new item do.
  TextMeshInput& startTyping(TextItemController& item) {
    item.setActive(true);
    item.setInputActive();
    frames(1);
    return input(item);
  }
  // Looked up by name on each call, so it stays right after a test replaces the scene. The
  // measurer must already be in the scene, as the result is used unchecked.
  TextMesh& measurer() {
    return *engine().scene().find(TextMeshInput::kMeasurerName)->getComponent<TextMesh>();
  }
};

TEST_F(TextMeshInputTest, TheFrameFollowsTheTextWidthAndKeepsTheStartHeight) {
  struct Case {
    float textWidth;
  };
  for (Case c : {Case{0.5f}, Case{3}}) {
    SCOPED_TRACE(c.textWidth);
    SetUp();
    TextItemController& item = createItem();
    // Read before the text is scaled: the larger glyphs of the 3-unit case must not make the frame
    // taller.
    const float startHeight = text(item).getComponent<MeshRenderer>()->bounds().size().y;
    // The layout scales exactly with the character size.
    const float measured = measurer().getComponent<MeshRenderer>()->bounds().size().x;
    // Text measured 2 units wide would need 1.5 times the character size to reach 3.
    text(item).setCharacterSize(text(item).characterSize() * c.textWidth / measured);
    input(item).updateTextInfo();
    // Glyph placement snaps to the raster, so the width is near the one asked for, not exact.
    const float width = measurer().getComponent<MeshRenderer>()->bounds().size().x;
    ASSERT_NEAR(width, c.textWidth, 0.01f);
    // Widths under 1 count as 1, so the 0.5 case expects a frame 1.2 wide, and the 3 case about
    // 3.6.
    const float fitted = c.textWidth < 1 ? 1 : width;
    const float h = startHeight;
    EXPECT_NEAR(hitVolume(item).x, 1.2f * fitted, 1e-4f);
    EXPECT_NEAR(hitVolume(item).y, 1.44f * h, 1e-4f);
    EXPECT_NEAR(frame(item).Width(), 1.2f * fitted, 1e-4f);
    EXPECT_NEAR(frame(item).Height(), 1.8f * h, 1e-4f);
    // Half the frame's width, 1.2 / 2, as 0.9 is half of 1.8: the buttons sit on opposite corners
    // of the frame.
    const float x = 0.6f * fitted;
    EXPECT_NEAR(glm::distance(buttonAt(item, "CloseBtn"), glm::vec3(-x, 0.9f * h, -0.1f)), 0,
                1e-4f);
    EXPECT_NEAR(glm::distance(buttonAt(item, "RotateScaleBtn"), glm::vec3(x, -0.9f * h, -0.1f)), 0,
                1e-4f);
  }
}

TEST_F(TextMeshInputTest, AnEmptiedTextShowsThePlaceholderAndKeepsTheNarrowFrame) {
  TextItemController& item = createItem();
  startTyping(item);
  // More backspaces than the nine characters of "Your text", so the surplus ones meet an empty
  // text.
  type(std::string(20, '\b'));
  EXPECT_EQ(text(item).text(), "");
  item.setActive(false);
  EXPECT_EQ(text(item).text(), TextMeshInput::kPlaceholder);
  EXPECT_EQ(measurer().text(), "");
  // The placeholder is not measured: the empty text's width is raised to 1, giving 1.2.
  EXPECT_NEAR(hitVolume(item).x, 1.2f, 1e-4f);
}

TEST_F(TextMeshInputTest, TheDesktopFieldTakesAtMostTwentyFiveCharacters) {
  TextItemController& item = createItem();
  ASSERT_FALSE(input(item).isMobileRuntime());
  startTyping(item);
  type("abcdefghijklmnopqrstuvwxyz");
  // The nine starting characters leave room for 16 of the 26 letters, so typing stops at "p".
  EXPECT_EQ(text(item).text(), "Your textabcdefghijklmnop");
  EXPECT_EQ(measurer().text(), text(item).text());
}

TEST_F(TextMeshInputTest, APressOnTheHiddenFieldLeavesTheTypingAtTheEnd) {
  TextItemController& item = createItem();
  startTyping(item);
  // GUI (0, 10) from the top-left is the field's corner; the screen is 480 high.
  const glm::vec2 onTheField{2, 480 - 20};
  engine().input().pointerPressed(onTheField);
  frames(1);
  engine().input().pointerReleased(onTheField);
  type("!");
  EXPECT_EQ(text(item).text(), "Your text!");
}

TEST_F(TextMeshInputTest, OnAPhoneTheKeyboardSuppliesTheText) {
  startScene(RuntimePlatform::Android);
  TextItemController& item = createItem();
  ASSERT_TRUE(input(item).isMobileRuntime());
  startTyping(item);
  type("!");
  EXPECT_EQ(text(item).text(), "Your text!");
  // Exactly the length of "Your text!", so the next backspace is the first to meet an empty text.
  type(std::string(10, '\b'));
  EXPECT_EQ(text(item).text(), "");
  type("\b");
  EXPECT_EQ(text(item).text(), "") << "a backspace on empty text changes nothing";
  type("Hi\b\bOk");
  EXPECT_EQ(text(item).text(), "Ok") << "each backspace applied once";
  // With "Ok" this makes 32 characters, past the desktop field's 25.
  type(std::string(30, 'x'));
  EXPECT_EQ(text(item).text().size(), 32u) << "the on-screen keyboard has no limit";
}

// Typing goes on into the same item across a change of screen size, the hidden field on a
// desktop and the on-screen keyboard on a phone alike.
TEST_F(TextMeshInputTest, TypingGoesOnThroughAResize) {
  for (RuntimePlatform platform : {RuntimePlatform::LinuxDesktop, RuntimePlatform::Android}) {
    SCOPED_TRACE(static_cast<int>(platform));
    startScene(platform);
    TextItemController& item = createItem();
    startTyping(item);
    type("ab");
    engine().setScreenSize({480, 270});
    frames(2);
    type("cd");
    engine().setScreenSize({270, 480});
    frames(2);
    // The backspace removes the "d" typed before the second resize, which shows that earlier input
    // is still editable.
    type("\be");
    EXPECT_EQ(text(item).text(), "Your textabce");
    EXPECT_EQ(measurer().text(), text(item).text());
  }
}

TEST_F(TextMeshInputTest, AConfirmedKeyboardReopensOnlyAfterDeselecting) {
  startScene(RuntimePlatform::IPhone);
  TextItemController& item = createItem();
  ScreenKeyboard& keyboard = engine().input().keyboard();
  startTyping(item);
  ASSERT_EQ(keyboard.timesOpened(), 1);
  engine().input().keyPressed(KeyCode::Return);
  frames(1);
  EXPECT_FALSE(input(item).editing());
  EXPECT_FALSE(keyboard.visible());
  // Confirming ends the editing but leaves the item at work, which is why the next tap must not
  // reopen the keyboard.
  EXPECT_TRUE(input(item).isStartWork());

  startTyping(item);
  EXPECT_EQ(keyboard.timesOpened(), 1) << "a tap on the still-selected item";

  item.setActive(false);
  item.setActive(true);
  item.setInputActive();
  // Checked before another frame runs; the second activation in startTyping is what brings the
  // count to 2.
  EXPECT_EQ(keyboard.timesOpened(), 1) << "the first tap only selects";
  startTyping(item);
  EXPECT_EQ(keyboard.timesOpened(), 2);
  EXPECT_TRUE(keyboard.visible());
}

TEST_F(TextMeshInputTest, EveryItemSharesOneMeasurerFarOutOfView) {
  createItem();
  createItem();
  int measurers = 0;
  // Counts by walking the scene, since a lookup by name gives one object and would hide a
  // duplicate.
  engine().scene().forEachObject([&](SceneObject& o) {
    if (o.name() == TextMeshInput::kMeasurerName) ++measurers;
  });
  EXPECT_EQ(measurers, 1);
  EXPECT_EQ(measurer().transform().position(), glm::vec3(-10000, 0, 0));
}

}  // namespace
}  // namespace zindelo
