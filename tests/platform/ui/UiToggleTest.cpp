/*
 * Drives one toggle by taps and by its setters, checking that the on flag, the checkmark image and
 * the texts gathered by the probe agree after each way of changing it. The probe is read last, so
 * its list covers the whole test.
 */
#include "platform/ui/UiToggle.h"

#include <gtest/gtest.h>

#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

class UiToggleTest : public testutil::UiSceneTest {
 protected:
  UiToggle& toggle() { return component<UiToggle>("Canvas/Toggle"); }
  bool checkShown() { return component<UiImage>("Canvas/Toggle/Check").enabled(); }
};

TEST_F(UiToggleTest, EachTapFlipsItAndReportsTheNewState) {
  EXPECT_FALSE(toggle().isOn());
  EXPECT_FALSE(checkShown());
  bool stateSeenByHandler = false;
  // True only if the flag already holds the new value when the event fires; a toggle that reported
  // first and switched afterwards would leave this false.
  toggle().valueChangedEvent().add(
      Event<bool>::Handler([&](bool on) { stateSeenByHandler = toggle().isOn() == on; }));

  tap(testutil::togglePoint());
  EXPECT_TRUE(toggle().isOn());
  EXPECT_TRUE(checkShown());
  EXPECT_TRUE(stateSeenByHandler);
  // Shown, the checkmark is the topmost element there.
  EXPECT_EQ(
      UiEventSystem::raycastAll(engine->scene(), testutil::togglePoint()).front().object->name(),
      "Check");
  tap(testutil::togglePoint());
  EXPECT_FALSE(toggle().isOn());
  EXPECT_FALSE(checkShown());
  EXPECT_EQ(probe->take(), (std::vector<std::string>{"Toggled on", "Toggled off"}));
}

TEST_F(UiToggleTest, SettingItReportsOnlyChangesAndWithoutNotifyNothing) {
  // The toggle is already off, so this adds no text.
  toggle().setIsOn(false);
  toggle().setIsOn(true);
  toggle().setIsOnWithoutNotify(false);
  EXPECT_FALSE(checkShown());
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Toggled on"});
}

}  // namespace
}  // namespace zindelo
