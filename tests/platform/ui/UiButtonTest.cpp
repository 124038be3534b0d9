/*
 * Sends pointer gestures to the button of the shared test scene and checks what it reports and
 * which tint it shows. Operations bound in the scene are recorded by the probe, while handlers
 * added in code count for themselves, so the tests can compare their order. The last test uses the
 * toggle to check how a binding's arguments are matched to the operation it names.
 */
#include "platform/ui/UiButton.h"

#include <gtest/gtest.h>

#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {
namespace {

class UiButtonTest : public testutil::UiSceneTest {
 protected:
  UiButton& button() { return component<UiButton>("Canvas/Button"); }
};

TEST_F(UiButtonTest, AClickRunsTheBoundOperationThenTheCodeHandlers) {
  int handled = 0;
  button().clickEvent().add(Event<>::Handler([&] {
    // The scene's binding has already run.
    EXPECT_EQ(probe->heard, std::vector<std::string>{"Clicked"});
    ++handled;
  }));
  tap(testutil::buttonPoint());
  // Taking the record also empties it, which the handler relies on: at the second tap it again
  // expects exactly one entry.
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Clicked"});
  EXPECT_EQ(handled, 1);
  tap(testutil::buttonPoint());
  EXPECT_EQ(handled, 2);
}

TEST_F(UiButtonTest, ShowsItsPressedStateWhileHeldOverIt) {
  const UiImage& image = component<UiImage>("Canvas/Button");
  const Color normal{1, 1, 1, 1}, pressed{0.78f, 0.78f, 0.78f, 1};
  EXPECT_EQ(image.tint(), normal);
  down(testutil::buttonPoint());
  EXPECT_TRUE(button().pressed());
  EXPECT_EQ(image.tint(), pressed);
  // Leaving the button while holding restores the normal tint without ending the press, so coming
  // back shows it pressed again.
  move(testutil::emptyPoint());
  EXPECT_EQ(image.tint(), normal);
  move(testutil::buttonPoint());
  EXPECT_EQ(image.tint(), pressed);
  up(testutil::buttonPoint());
  EXPECT_FALSE(button().pressed());
  EXPECT_EQ(image.tint(), normal);
}

TEST_F(UiButtonTest, NotInteractableItTakesThePressButDoesNotClick) {
  button().setInteractable(false);
  const UiImage& image = component<UiImage>("Canvas/Button");
  EXPECT_EQ(image.tint(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
  EXPECT_TRUE(UiEventSystem::isPointerOverUi(engine->scene(), testutil::buttonPoint()));
  tap(testutil::buttonPoint());
  // Calling Click() directly passes by the pointer handling, so the button itself has to check
  // that it is interactable.
  button().Click();
  EXPECT_TRUE(probe->take().empty());
}

TEST_F(UiButtonTest, ABindingToAnOperationOfNoArgumentsIsCalledWithoutTheEventsValues) {
  // A toggle reports [isOn]; Ping takes nothing, Toggled takes the state.
  auto& toggle = component<UiToggle>("Canvas/Toggle");
  // Added after the scene's own binding, hence "Toggled on" comes before "Ping". The empty last
  // value means no fixed argument is given.
  toggle.onValueChanged().push_back({probe, "Ping", std::nullopt});
  // Must exist before the tap, so that an error logged while the binding is called gets counted.
  LogCapture log;
  tap(testutil::togglePoint());
  EXPECT_EQ(probe->take(), (std::vector<std::string>{"Toggled on", "Ping"}));
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace zindelo
