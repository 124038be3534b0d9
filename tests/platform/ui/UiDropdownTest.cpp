/*
 * Opens the drop-down of the shared test scene by tapping, then picks options or taps elsewhere,
 * checking the list, the caption and the reported choice. The list is a child object that exists
 * while the drop-down is open, so item positions can be looked up just between opening and
 * closing. Choices reach the probe as "Chose" with the option's index.
 */
#include "platform/ui/UiDropdown.h"

#include <gtest/gtest.h>

#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

class UiDropdownTest : public testutil::UiSceneTest {
 protected:
  UiDropdown& dropdown() { return component<UiDropdown>("Canvas/Dropdown"); }
  std::string caption() { return component<UiLabel>("Canvas/Dropdown/Caption").text(); }
  // Needs the list to be open. A missing item is recorded as a failure and gives the point (0, 0),
  // so the test goes on without a null dereference.
  glm::vec2 itemPoint(int index) {
    auto* item = engine->scene().find("Canvas/Dropdown/List/Item " + std::to_string(index));
    EXPECT_NE(item, nullptr) << index;
    return item ? item->getComponent<UiRect>()->geometry()->screenCenter() : glm::vec2(0);
  }
};

TEST_F(UiDropdownTest, ATapOpensTheListAndATapOnAnOptionChoosesItByPosition) {
  EXPECT_EQ(caption(), "Red");
  tap(testutil::dropdownPoint());
  ASSERT_TRUE(dropdown().isOpen());
  EXPECT_EQ(dropdown().list()->children().size(), 3u);
  // The options hang below the drop-down, one drop-down height each.
  EXPECT_FLOAT_EQ(itemPoint(0).y, 960 - 100);
  // The drop-down is centred at y 960 and is 100 high, so the options are centred at 860, 760 and
  // 660.
  EXPECT_FLOAT_EQ(itemPoint(2).y, 960 - 300);

  tap(itemPoint(2));
  EXPECT_FALSE(dropdown().isOpen());
  EXPECT_EQ(engine->scene().find("Canvas/Dropdown/List"), nullptr);
  EXPECT_EQ(dropdown().value(), 2);
  EXPECT_EQ(caption(), "Blue");
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Chose 2"});
}

TEST_F(UiDropdownTest, TheOpenListIsOnTopAndModal) {
  tap(testutil::dropdownPoint());
  // The list covers the text field below the drop-down, and elsewhere only the drop-down is hit.
  auto overField = UiEventSystem::raycastAll(engine->scene(), testutil::fieldPoint());
  ASSERT_FALSE(overField.empty());
  // Hits are sorted topmost first, so the front one is the option's label, drawn over its item and
  // over the field below.
  EXPECT_EQ(overField.front().object->path(), "Canvas/Dropdown/List/Item 1/Label");
  auto overButton = UiEventSystem::raycastAll(engine->scene(), testutil::buttonPoint());
  ASSERT_EQ(overButton.size(), 1u);
  EXPECT_EQ(overButton.front().object->path(), "Canvas/Dropdown");

  // A tap outside closes it and reaches nothing else.
  tap(testutil::buttonPoint());
  EXPECT_FALSE(dropdown().isOpen());
  EXPECT_TRUE(probe->take().empty());
  tap(testutil::buttonPoint());
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Clicked"});
}

TEST_F(UiDropdownTest, ChoosingTheChosenOptionReportsNothing) {
  tap(testutil::dropdownPoint());
  tap(itemPoint(0));
  EXPECT_FALSE(dropdown().isOpen());
  EXPECT_TRUE(probe->take().empty());
  // Index 7 is past the three options and is limited to the last, 2. Setting the value from code
  // reports the change just as a tap does.
  dropdown().setValue(7);
  EXPECT_EQ(dropdown().value(), 2);
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Chose 2"});
}

TEST_F(UiDropdownTest, NearTheBottomTheListOpensAbove) {
  // Moves the drop-down's centre to 960 - 880 = 80. Hanging below, even the first option would be
  // centred at -20, off the screen. Opened above, the options keep their order from top to bottom:
  // the last is nearest at 180 and the first is highest at 380.
  object("Canvas/Dropdown").getComponent<UiRect>()->setPosition({0, -880});
  tap(testutil::dropdownPoint() - glm::vec2(0, 880));
  ASSERT_TRUE(dropdown().isOpen());
  EXPECT_FLOAT_EQ(itemPoint(2).y, 80 + 100);
  EXPECT_FLOAT_EQ(itemPoint(0).y, 80 + 300);
}

}  // namespace
}  // namespace zindelo
