/*
 * Presses on scene elements must reach a listener's handlers in code as well as the operations
 * bound in the scene file. The tests attach handlers, feed pointer input a frame at a time and
 * compare what the handlers and the probe recorded.
 */
#include "platform/ui/UiPointerListener.h"

#include <gtest/gtest.h>

#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

class UiPointerListenerTest : public testutil::UiSceneTest {};

TEST_F(UiPointerListenerTest, ReportsDownAndUpWithItsObjectToBindingsAndCode) {
  // The scene file already gives the slider a listener, and on() returns that one. The bindings to
  // the probe therefore stay in place beside the handlers added here.
  auto& listener = UiPointerListener::on(object("Canvas/Slider"));
  EXPECT_EQ(&listener, object("Canvas/Slider").getComponent<UiPointerListener>());
  std::vector<std::string> seen;
  listener.pointerDownEvent().add(
      Event<SceneObject&>::Handler([&](SceneObject& o) { seen.push_back("down " + o.name()); }));
  listener.pointerUpEvent().add(
      Event<SceneObject&>::Handler([&](SceneObject& o) { seen.push_back("up " + o.name()); }));

  down(testutil::sliderPoint(0.1f));
  EXPECT_EQ(seen, std::vector<std::string>{"down Slider"});
  move(testutil::emptyPoint());  // the up comes wherever the release is
  up(testutil::emptyPoint());
  EXPECT_EQ(seen, (std::vector<std::string>{"down Slider", "up Slider"}));
  // The slider reacts to the same pointer: 0.1 of the 0..10 track gives 1.0, and x = 60 lies left
  // of the track, which starts at 240, so the value drops to 0.0.
  EXPECT_EQ(probe->take(), (std::vector<std::string>{"Slid 1.0", "Down Canvas/Slider", "Slid 0.0",
                                                     "Up Canvas/Slider"}));
}

TEST_F(UiPointerListenerTest, AttachedToAnyElementItTakesPressesThere) {
  auto& listener = UiPointerListener::on(object("Canvas/Button/Caption"));
  int downs = 0;
  listener.pointerDownEvent().add(Event<SceneObject&>::Handler([&](SceneObject&) { ++downs; }));
  // The caption is stretched over the whole button, so as a raycast target it is hit first at the
  // button's centre.
  component<UiLabel>("Canvas/Button/Caption").setRaycastTarget(true);
  tap(testutil::buttonPoint());
  EXPECT_EQ(downs, 1);
  // The caption, not its button, took the press.
  EXPECT_TRUE(probe->take().empty());
}

}  // namespace
}  // namespace zindelo
