// Leaving the app on Escape (a phone's Back) or a control, and moving between
// scenes by name from a menu.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/InputSteps.h"
#include "platform/input/Input.h"
#include "platform/native/ApplicationService.h"
#include "startup/MenuController.h"
#include "startup/q.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

class SceneUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine->scenes().addBuiltIn("booth", [](Scene& scene) {
      SceneObject& utilities = scene.createObject("Utilities");
      utilities.addComponent<q>();
      utilities.addComponent<MenuController>();
    });
    engine->scenes().addBuiltIn("other", [](Scene& scene) { scene.createObject("Other"); });
    engine->scenes().load("booth");
    engine->runFrame();
  }
  // Works only while "booth" is the open scene, because "other" has no Utilities object to find.
  template <class T>
  T& utility() {
    return *engine->scene().find("Utilities")->getComponent<T>();
  }

  std::unique_ptr<Engine> engine = testutil::makeEngine();
};

TEST_F(SceneUtilitiesTest, EscapeGoingDownQuitsAndSoDoesTheControl) {
  engine->runFrame();
  EXPECT_FALSE(engine->quitRequested()) << "nothing pressed";
  engine->input().keyPressed(KeyCode::Escape);
  engine->runFrame();
  EXPECT_TRUE(engine->quitRequested());

  // The first engine's quit request is already set and would hide whether Quit() does anything, so
  // the control is tried on a fresh engine that never sees a key.
  auto other = testutil::makeEngine();
  other->scenes().addBuiltIn(
      "booth", [](Scene& scene) { scene.createObject("Utilities").addComponent<q>(); });
  other->scenes().load("booth");
  other->runFrame();
  other->scene().find("Utilities")->getComponent<q>()->Quit();
  EXPECT_TRUE(other->quitRequested());
}

TEST_F(SceneUtilitiesTest, InKioskModeEscapeDoesNotQuitButTheControlStillDoes) {
  engine->context().service<ApplicationService>()->setKiosk({.kiosk = true});
  engine->input().keyPressed(KeyCode::Escape);
  engine->runFrame();
  EXPECT_FALSE(engine->quitRequested()) << "a visitor's Escape leaves the booth running";
  // Quit() takes effect at once: the request is checked without another frame in between, and the
  // kiosk setting does not hold it back.
  utility<q>().Quit();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SceneUtilitiesTest, LoadSceneOpensItNextFrameAndAnUnknownNameKeepsTheScene) {
  LogCapture log;
  // The unknown name goes first, while "booth" is open, so that staying in "booth" can be told
  // from a successful load. Its single error is counted before the second call.
  utility<MenuController>().LoadScene("no-such-scene");
  engine->runFrame();
  EXPECT_EQ(engine->scene().name(), "booth");
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  utility<MenuController>().LoadScene("other");
  engine->runFrame();
  EXPECT_EQ(engine->scene().name(), "other");
}

TEST_F(SceneUtilitiesTest, AScriptEndsCleanlyWhereTheAppQuits) {
  int framesRun = 0;
  // The runner advances the app only through this callback, so framesRun counts the frames the
  // script really used.
  ScriptRunner runner(
      *engine,
      [&] {
        engine->runFrame();
        ++framesRun;
      },
      1.0 / 60);
  addInputSteps(runner);
  LogCapture log;
  // The quit comes in frame 2 + 1 = 3, so the 50 frames and the invoke after it must be dropped.
  // The scene has no object called Nowhere, so an ok result also shows that the last step was not
  // carried out.
  const Json script = Json::parse(R"({"steps": [
      {"frames": 2}, {"key": "Escape"}, {"frames": 50}, {"invoke": "Nowhere#q.Quit"}]})");
  ScriptResult result = runner.run(script);
  EXPECT_TRUE(result.ok) << result.message();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(framesRun, 3) << "two frames, then the one in which Escape went down";
  EXPECT_EQ(log.count(LogLevel::Info), 1u);
}

}  // namespace
}  // namespace zindelo
