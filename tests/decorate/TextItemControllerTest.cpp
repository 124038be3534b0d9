/*
 * Checks a text item by calling its methods directly, without presses. Each test starts from
 * createItem, which leaves the item selected with a count of one. setActive raises that count or
 * clears it, and setInputActive depends on it: at one it does not start typing, at two it does.
 */
#include "decorate/TextItemController.h"

#include <gtest/gtest.h>

#include "decorate/TextItemTestScene.h"

namespace zindelo {
namespace {

using testutil::TextItemSceneTest;

TEST_F(TextItemSceneTest, ColourAndTransparencyKeepEachOthersPart) {
  TextItemController& item = createItem();
  item.setTextColor({1, 0, 0, 0.3f});
  item.setTextAlpha(0.5f);
  EXPECT_EQ(text(item).color(), (Color{1, 0, 0, 0.5f}));
  // The alpha of 1 given here is dropped and the 0.5 set before stays.
  item.setTextColor({0, 0, 1, 1});
  EXPECT_EQ(text(item).color(), (Color{0, 0, 1, 0.5f}));
}

TEST_F(TextItemSceneTest, SelectionsCountUntilDeselected) {
  TextItemController& item = createItem();
  EXPECT_EQ(item.clickedCount(), 1);
  // Selecting an item that is already selected still counts, while deselecting goes straight from
  // 3 to 0 rather than one step down.
  item.setActive(true);
  EXPECT_EQ(item.clickedCount(), 2);
  item.setActive(true);
  EXPECT_EQ(item.clickedCount(), 3);
  item.setActive(false);
  EXPECT_EQ(item.clickedCount(), 0);
  EXPECT_FALSE(item.selected());
}

TEST_F(TextItemSceneTest, AnUnselectedItemSitsBehindWithItsFrameHidden) {
  TextItemController& item = createItem();
  SceneObject& background = *item.sceneObject().findChild("Background");
  EXPECT_FLOAT_EQ(item.transform().localPosition().z, 0);
  item.setActive(false);
  EXPECT_FLOAT_EQ(item.transform().localPosition().z, 0.5f);
  EXPECT_FALSE(background.activeSelf());
  EXPECT_FALSE(item.sceneObject().findChild("CloseBtn")->activeSelf());
  EXPECT_FALSE(item.sceneObject().findChild("RotateScaleBtn")->activeSelf());
  item.setActive(true);
  EXPECT_FLOAT_EQ(item.transform().localPosition().z, 0);
  EXPECT_TRUE(background.activeSelf());
}

TEST_F(TextItemSceneTest, TheFirstQuickTapOnANewItemStartsTyping) {
  TextItemController& item = createItem();
  item.setInputActive();
  EXPECT_FALSE(input(item).isStartWork()) << "selected once: the tap only selects";
  item.setActive(true);
  item.setInputActive();
  EXPECT_TRUE(input(item).isStartWork());
}

TEST_F(TextItemSceneTest, DeletingForgetsAndDestroysTheItem) {
  TextItemController& item = createItem();
  // A Ref turns false once its object is destroyed, so it can be tested after the frame; the plain
  // reference to the item can't be used then.
  Ref<SceneObject> object = &item.sceneObject();
  item.DeleteSelfObj();
  frames(1);
  EXPECT_FALSE(object);
  EXPECT_TRUE(manager->textItems().empty());
  EXPECT_FALSE(manager->isNeedApply());
}

}  // namespace
}  // namespace zindelo
