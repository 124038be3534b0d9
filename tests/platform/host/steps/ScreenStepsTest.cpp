/*
 * Tests the script's resize step at two levels. The first test uses a whole headless host, which
 * takes the size at once. The fixture tests replace the host with a callback that records each
 * size asked for and lets the engine's screen follow at once, some frames later or not at all.
 * Between them they separate a size that is refused with a warning, a value that fails the step,
 * and a size that was asked for but did not come.
 */
#include "platform/host/steps/ScreenSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;

// A headless host's own resize: the screen and the renderer take the size at once, and one
// frame runs at it before the next step.
TEST(ScreenStepsTest, AHeadlessHostTakesTheSizeAndRunsAFrameAtIt) {
  auto host = testutil::makeHost(60, {270, 480});
  ScriptRunner runner(
      host->engine(), [&host] { host->runFrame(); }, host->frameStep());
  host->addScriptSteps(runner);
  std::optional<glm::ivec2> heard;
  host->engine().context().screenResized().add(
      Event<glm::ivec2>::Handler([&heard](glm::ivec2 size) { heard = size; }));
  ScriptResult result = runner.run({{"steps", {{{"resize", {400, 300}}}}}});
  ASSERT_TRUE(result.ok) << result.message();
  EXPECT_EQ(host->engine().screenSize(), glm::ivec2(400, 300));
  EXPECT_EQ(heard, glm::ivec2(400, 300));
  // Counts frames from the engine's start, so the step must have run exactly one.
  EXPECT_EQ(host->engine().time().frame, 1u);
  // The engine may have no renderer, in which case only the engine's own size can be checked.
  if (Renderer* renderer = host->engine().renderer())
    EXPECT_EQ(renderer->screenSize(), glm::ivec2(400, 300));
}

class ScreenStepsRunTest : public ::testing::Test {
 protected:
  // `followAfter` frames after the step asks, the host's screen takes the size (a window's
  // drawable follows the window system); never without one.
  ScriptResult run(const Json& steps, std::optional<int> followAfter = 0) {
    ScriptRunner runner(
        *engine,
        [&] {
          // The countdown moves only while a size is pending, and the exchange empties `pending`
          // so that the size is applied once. It is applied before the engine's frame, so that
          // frame already runs at the new size.
          if (pending && --framesLeft <= 0) engine->setScreenSize(*std::exchange(pending, {}));
          engine->runFrame();
        },
        1.0 / 60);
    addScreenSteps(runner, [&, followAfter](glm::ivec2 size) {
      // Recorded before the decision to follow, so the tests also see requests that the screen
      // does not obey.
      asked.push_back(size);
      if (!followAfter) return;
      if (*followAfter == 0) return engine->setScreenSize(size);
      pending = size;
      framesLeft = *followAfter;
    });
    return runner.run({{"steps", steps}});
  }

  // The engine and the fields below outlive a single run: a later run in the same test starts from
  // the screen size and frame count the earlier one left.
  std::unique_ptr<Engine> engine = testutil::makeEngine();
  std::vector<glm::ivec2> asked;
  std::optional<glm::ivec2> pending;
  int framesLeft = 0;
};

TEST_F(ScreenStepsRunTest, ABadSizeGivesOneLineAndTheScriptGoesOn) {
  struct Case {
    Json size;
    const char* line;
  };
  // One side out of range is enough: 15 x 600 is refused for its width alone. 9999999999 does not
  // fit in 32 bits, yet the message must show it in full, so the check has to come before any
  // narrowing.
  const Case cases[] = {
      {{1, 1}, "resize: 1 x 1 is too small (at least 16 x 16); the screen stays 1080 x 1920"},
      {{0, 600}, "resize: 0 x 600 is too small"},
      {{-400, 300}, "resize: -400 x 300 is too small"},
      {{15, 600}, "resize: 15 x 600 is too small"},
      {{20000, 600},
       "resize: 20000 x 600 is larger than the renderer can draw here (at most 16384 x 16384)"},
      {{600, 9999999999}, "resize: 600 x 9999999999 is larger than the renderer can draw here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.dump());
    LogCapture log;
    // The frames step after the bad one must still run for the script to succeed. An empty `asked`
    // shows the size was refused before the host heard of it.
    ScriptResult result = run({{{"resize", c.size}}, {{"frames", 2}}});
    ASSERT_TRUE(result.ok) << result.message();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(engine->screenSize(), glm::ivec2(1080, 1920));
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_THAT(log.texts(LogLevel::Warning)[0], HasSubstr(c.line));
  }
}

TEST_F(ScreenStepsRunTest, AValueThatIsNotTwoWholeNumbersFailsTheStep) {
  // Unlike a size out of range, a value of the wrong form stops the script: text, one number,
  // three numbers, a fraction, a string among the numbers, and null.
  for (const Json& value : {Json("400x300"), Json({400}), Json({400, 300, 1}), Json({400, 2.5}),
                            Json({400, "300"}), Json(nullptr)}) {
    SCOPED_TRACE(value.dump());
    ScriptResult result = run({{{"resize", value}}});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, 0);
    EXPECT_EQ(result.reason, "resize: expected [width, height] in whole pixels");
  }
}

// A window's screen follows the window system some frames after the ask: the step waits for
// it, and says so when it never comes.
TEST_F(ScreenStepsRunTest, TheStepWaitsForAScreenThatFollowsLater) {
  // With 3, the counter goes 2, 1, 0 and the size arrives at the start of the third frame; the
  // step then runs one more, which makes 4.
  ASSERT_TRUE(run({{{"resize", {500, 400}}}}, 3).ok);
  EXPECT_EQ(engine->screenSize(), glm::ivec2(500, 400));
  EXPECT_EQ(engine->time().frame, 4u) << "three frames until it came, then one at it";

  LogCapture log;
  ASSERT_TRUE(run({{{"resize", {300, 200}}}}, std::nullopt).ok);
  EXPECT_EQ(engine->screenSize(), glm::ivec2(500, 400));
  // The step gives up after kFramesToFollow frames, still runs its closing frame and succeeds with
  // a warning, so a script goes on at the old size.
  EXPECT_EQ(engine->time().frame, 4u + ScreenSteps::kFramesToFollow + 1);
  ASSERT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_EQ(log.texts(LogLevel::Warning)[0],
            "resize: the screen stays 500 x 400; 300 x 200 was not given");

  // The screen is already 500 x 400, so the last request on record must still be the one for 300 x
  // 200.
  ASSERT_TRUE(run({{{"resize", {500, 400}}}}).ok);
  EXPECT_EQ(asked.back(), glm::ivec2(300, 200)) << "the size it has is not asked for again";
}

}  // namespace
}  // namespace zindelo
