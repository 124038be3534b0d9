/*
 * Runs scripted pointer steps against a UI test scene and checks that a point off the screen fails
 * its step with a message giving the point and the screen size.
 */
#include "platform/host/steps/InputSteps.h"

#include <gtest/gtest.h>

#include "platform/host/ScriptRunner.h"
#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

class InputScriptStepsTest : public testutil::UiSceneTest {
 protected:
  // Each call makes a new runner over the fixture's one engine, so the frame count and the probe's
  // records carry over between calls.
  ScriptResult run(const Json& steps) {
    ScriptRunner runner(
        *engine, [this] { engine->runFrame(); }, 1.0 / 60);
    addInputSteps(runner);
    return runner.run({{"steps", steps}});
  }
};

TEST_F(InputScriptStepsTest, PointerStepsOffTheScreenFailWithThePointAndTheScreen) {
  struct Case {
    const char* step;
    Json point;
    const char* reason;  // "" when the step runs
  };
  // The far edge still counts as on the screen: 1080, 1920 is accepted, while 1920.5 and -0.5 are
  // refused.
  const Case cases[] = {
      {"tap", {540, 1560}, ""},
      {"tap", {1080, 1920}, ""},
      {"tap", {1594, 390}, "tap: the point (1594.0, 390.0) is outside the 1080 x 1920 screen"},
      {"down", {-1, 960}, "down: the point (-1.0, 960.0) is outside the 1080 x 1920 screen"},
      {"move", {540, 1920.5}, "move: the point (540.0, 1920.5) is outside the 1080 x 1920 screen"},
      {"up", {540, -0.5}, "up: the point (540.0, -0.5) is outside the 1080 x 1920 screen"},
  };
  for (const Case& c : cases) {
    const auto frame = engine->time().frame;
    ScriptResult result = run({{{c.step, c.point}}});
    EXPECT_EQ(result.reason, c.reason) << c.step << " " << c.point.dump();
    if (!result.ok) {
      EXPECT_EQ(result.failedStep, 0) << c.step;
      EXPECT_EQ(engine->time().frame, frame) << "a failed step runs no frame";
    }
  }
  // Only the first tap pressed the button; the one on the screen's corner found nothing.
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Clicked"});
}

}  // namespace
}  // namespace zindelo
