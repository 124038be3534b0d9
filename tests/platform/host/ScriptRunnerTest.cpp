/*
 * Runs JSON scripts against a headless engine on a simulated clock, and checks both what the steps
 * do and how bad ones are refused. Steps are taken in order until one fails; the result then holds
 * the index of that step, counted from 0, and a reason. The fixture makes a fresh host with the
 * "scripted" scene, wraps a list of steps into a script, and reads the components back afterwards.
 * A host must be opened before a script is run, and scripts that address a component come after at
 * least one frame.
 */
#include "platform/host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/TamsoEnums.h"
#include "demo/Spinner.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Scene.h"
#include "platform/host/Inspector.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// The target for invoke and set: operations taking a number or a reference, one that is a routine,
// fields of several types, and properties with and without a setter.
class ScriptProbe : public Component {
  ZINDELO_COMPONENT(ScriptProbe);

 public:
  float level = 0;
  glm::vec3 offset{0};
  TAMSO::CameraMode camera = TAMSO::CameraMode::DEFAULT;
  Ref<SceneObject> target;
  bool fading = false;

  void Nudge(float by) { level += by; }
  void Aim(Ref<SceneObject> at) { target = at; }
  Routine Fade(float seconds) {
    // Set before the first wait, so it shows that the routine was started. It drops back only when
    // the engine resumes the routine after the wait, which takes frames.
    fading = true;
    co_await WaitSeconds{seconds};
    fading = false;
  }
  float width() const { return width_; }
  void setWidth(float w) { width_ = w; }
  // Computed from the width and registered without a setter, so a set step on "Area" has to be
  // refused as read-only.
  float area() const { return width_ * width_; }

 private:
  float width_ = 1;
};

// Left out of the registration on purpose, for the test of an address with an empty type name.
class Unlisted : public Component {};

}  // namespace

// Scripts use these strings after the dot of an address. "Width" is given a setter and so can be
// set, although width_ itself is private.
ZINDELO_REGISTER(ScriptProbe) {
  r.field("level", &ScriptProbe::level)
      .field("offset", &ScriptProbe::offset)
      .field("camera", &ScriptProbe::camera)
      .field("target", &ScriptProbe::target)
      .field("fading", &ScriptProbe::fading)
      .property("Width", &ScriptProbe::width, &ScriptProbe::setWidth)
      .property("Area", &ScriptProbe::area)
      .operation("Nudge", &ScriptProbe::Nudge)
      .operation("Aim", &ScriptProbe::Aim)
      .operation("Fade", &ScriptProbe::Fade);
}

namespace {

Json readJson(const fs::path& file) {
  // A missing or malformed file makes parse throw, which fails the calling test.
  std::ifstream in(file);
  return Json::parse(in);
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Replaces the host of an earlier call, so each case in a loop starts at frame 0 with untouched
  // components. References taken from engine() or probe() must not be kept across it.
  void open(double framesPerSecond) {
    host = testutil::makeHost(framesPerSecond, {640, 480});
    host->engine().scenes().load("scripted");
  }
  // Takes the steps as JSON text, brackets included, and pastes them into a script. Each call has
  // a new runner, so step indices start at 0 again, but the host stays, so frames and component
  // state carry on from the call before.
  ScriptResult run(const std::string& steps) {
    // The runner cannot advance the engine by itself: it calls back for a frame and uses the frame
    // step to turn seconds into a number of frames.
    ScriptRunner runner(
        host->engine(), [this] { host->runFrame(); }, host->frameStep());
    return runner.run(Json::parse(R"({"steps": )" + steps + "}"));
  }
  Engine& engine() { return host->engine(); }
  // Looks the component up anew at each call, since open() replaces the scene. Stage/Wheel and its
  // probe must exist by then, as the pointers are not checked.
  ScriptProbe& probe() {
    return *engine().scene().find("Stage/Wheel")->getComponent<ScriptProbe>();
  }
  Json spinnerField(const char* name) {
    auto& spinner = *engine().scene().find("Stage/Wheel")->getComponent<Spinner>();
    // Reads the field by its registered name; write here puts the member's value out as JSON and
    // does not change the spinner. The name must be registered, as the lookup is not checked.
    return Registry::instance().find("Spinner")->field(name)->write(spinner);
  }

  // Null until open() is called, so that comes first in tests that use the engine.
  std::unique_ptr<HeadlessHost> host;
};

TEST_F(ScriptRunnerTest, FramesAndSecondsAdvanceTheSimulatedClockExactly) {
  struct Case {
    double fps;
    const char* steps;
    std::uint64_t frames;
  };
  // Seconds turn into whole frames: 0.1 at 60 fps is 6 and 1.5 at 24 fps is 36, while 0.01 is 0.6
  // of a frame and runs 1. A tiny rounding error must not add a frame to the exact ones.
  const Case cases[] = {
      {60, R"([{"frames": 3}])", 3},
      {60, R"([{"seconds": 0.5}])", 30},
      {60, R"([{"seconds": 1}])", 60},
      {60, R"([{"seconds": 0.1}])", 6},
      {50, R"([{"seconds": 0.1}])", 5},
      {30, R"([{"seconds": 0.5}])", 15},
      {24, R"([{"seconds": 1.5}])", 36},
      {60, R"([{"seconds": 0.01}])", 1},  // rounded up to whole frames
      {60, R"([{"seconds": 0}, {"frames": 0}])", 0},
      {60, R"([{"frames": 2}, {"seconds": 0.25}, {"frames": 1}])", 18},
  };
  for (const Case& c : cases) {
    open(c.fps);
    ScriptResult result = run(c.steps);
    ASSERT_TRUE(result.ok) << result.message();
    EXPECT_EQ(engine().time().frame, c.frames) << c.fps << " fps " << c.steps;
    // The clock follows the frames run, not the seconds asked for: 0.01 s at 60 fps ends at 1/60
    // s.
    EXPECT_NEAR(engine().time().time, static_cast<double>(c.frames) / c.fps, 1e-9) << c.steps;
  }
}

TEST_F(ScriptRunnerTest, UntilRunsFramesTillAFileAppearsOrTheTimeoutEnds) {
  open(60);
  testutil::TempDir folder("until");
  const fs::path marker = folder.path() / "driver-done";
  // Counts calls of the runner's callback, which shows exactly how many frames each wait took.
  int frames = 0;
  // Built by hand instead of through run(), because the callback also has to play the outside
  // driver.
  ScriptRunner runner(
      engine(),
      [&] {
        host->runFrame();
        // A driver outside the app, done after the fifth frame.
        if (++frames == 5) std::ofstream(marker) << "done";
      },
      host->frameStep());
  // One second is 60 frames at this rate, well beyond the fifth, so the file ends the wait and not
  // the timeout.
  const Json waits = {{"steps", {{{"until", marker.string()}, {"timeout", 1}}}}};
  ScriptResult result = runner.run(waits);
  ASSERT_TRUE(result.ok) << result.message();
  // The file is noticed right after the frame that made it; a sixth frame would mean that it is
  // looked for too late.
  EXPECT_EQ(frames, 5);
  result = runner.run(waits);
  ASSERT_TRUE(result.ok) << result.message();
  EXPECT_EQ(frames, 5) << "there already: no frame runs";
  result =
      runner.run({{"steps", {{{"until", (folder.path() / "never").string()}, {"timeout", 0.5}}}}});
  EXPECT_FALSE(result.ok);
  // The timeout is counted in simulated time: 0.5 s at 60 fps is 30 frames on top of the 5 before,
  // however fast they run.
  EXPECT_EQ(frames, 5 + 30);
  EXPECT_EQ(result.reason,
            "until: no file at '" + (folder.path() / "never").string() + "' in time");
}

TEST_F(ScriptRunnerTest, InvokeAndSetReachTheComponent) {
  open(60);
  ScriptResult result = run(R"([
    {"frames": 1},
    {"invoke": "Stage/Wheel#Spinner.Reverse"},
    {"invoke": "Stage/Wheel#ScriptProbe.Nudge", "args": [0.5]},
    {"invoke": "Stage/Wheel#ScriptProbe.Nudge", "args": [0.25]},
    {"invoke": "Stage/Wheel#ScriptProbe.Aim", "args": ["Marker"]},
    {"set": "Stage/Wheel#ScriptProbe.camera", "value": "BACK"},
    {"set": "Stage/Wheel#ScriptProbe.offset", "value": [4, 5, 6]},
    {"set": "Stage/Wheel#ScriptProbe.Width", "value": 3},
    {"set": "Wheel#Spinner.spinning", "value": false}
  ])");
  ASSERT_TRUE(result.ok) << result.message();
  EXPECT_EQ(spinnerField("degreesPerSecond"), -90.0);
  EXPECT_EQ(spinnerField("spinning"), false) << "a bare name finds the object anywhere";
  // The two calls add up, 0.5 + 0.25, both exact in binary, so the float can be compared without a
  // tolerance.
  EXPECT_EQ(probe().level, 0.75f);
  // The plain string "Marker" in the arguments was resolved to the scene object, as the parameter
  // is a reference.
  EXPECT_EQ(probe().target.get(), engine().scene().find("Marker"));
  EXPECT_EQ(probe().camera, TAMSO::CameraMode::BACK);
  EXPECT_EQ(probe().offset, glm::vec3(4, 5, 6));
  EXPECT_EQ(probe().width(), 3.0f);
}

TEST_F(ScriptRunnerTest, InvokedRoutineIsStartedAndRunsOnFrameTime) {
  open(60);
  ASSERT_TRUE(
      run(R"([{"frames": 1}, {"invoke": "Stage/Wheel#ScriptProbe.Fade", "args": [0.5]}])").ok);
  // No frame follows the invoke step in that script, so the flag can only have been set by the
  // invoke itself.
  EXPECT_TRUE(probe().fading) << "started at once";
  // 0.45 s is 27 frames, three short of the 30 that make up the 0.5 s wait; the next script runs
  // those three.
  ASSERT_TRUE(run(R"([{"seconds": 0.45}])").ok);
  EXPECT_TRUE(probe().fading);
  ASSERT_TRUE(run(R"([{"seconds": 0.05}])").ok);
  EXPECT_FALSE(probe().fading);
}

TEST_F(ScriptRunnerTest, BadStepFailsWithItsIndexAndReasonAndStopsThere) {
  // The first step of each script is good, so the failing one has index 1. The range cases sit at
  // the edge: 9223372036854775808 is one more than a signed 64-bit number holds, and 1.6e17
  // seconds fits by itself but makes 9.6e18 frames at 60 fps, beyond the limit of about 9.22e18.
  struct Case {
    const char* steps;
    int index;
    const char* reason;
  };
  // Each script is followed by {"frames": 5}, which must not run.
  const Case cases[] = {
      {R"({"frames": 1}, {"jump": 1})", 1, R"(unknown step "jump")"},
      {R"({"frames": 1}, {"frames": 1, "seconds": 1})", 1,
       R"(a step names one step kind, got "frames" and "seconds")"},
      {R"({"frames": 1}, {"args": []})", 1,
       R"(expected an object naming one step, got {"args":[]})"},
      {R"({"frames": 1}, "frames")", 1, R"(expected an object naming one step, got "frames")"},
      {R"({"frames": 1}, {"frames": -1})", 1,
       "frames: frames must be a whole number of at least 0"},
      {R"({"frames": 1}, {"frames": 1.5})", 1,
       "frames: frames must be a whole number of at least 0"},
      {R"({"frames": 1}, {"seconds": "1"})", 1, "seconds: seconds must be a number of at least 0"},
      {R"({"frames": 1}, {"invoke": 5})", 1,
       R"(invoke: expected "Object/Path#Component.Operation")"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel.Reverse"})", 1,
       R"(invoke: expected "Object/Path#Component.Member", got "Stage/Wheel.Reverse")"},
      {R"({"frames": 1}, {"invoke": "Stage/Whel#Spinner.Reverse"})", 1,
       "invoke: no scene object at 'Stage/Whel'"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel#Spiner.Reverse"})", 1,
       "invoke: no component 'Spiner' on 'Stage/Wheel'"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel#Spinner.Spin"})", 1,
       "invoke: 'Spinner' has no operation 'Spin'"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel#Spinner.Pulse", "args": ["big"]})", 1,
       R"(invoke: Pulse: expected number, got the string "big")"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel#Spinner.Pulse"})", 1,
       "invoke: Pulse takes no 0 arguments"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel#Spinner.Pulse", "args": 1.5})", 1,
       "invoke: arguments must be an array"},
      {R"({"frames": 1}, {"invoke": "Stage/Wheel#ScriptProbe.Aim", "args": ["Nowhere"]})", 1,
       "invoke: Aim: no scene object at 'Nowhere'"},
      {R"({"frames": 1}, {"set": "Stage/Wheel#ScriptProbe.level"})", 1,
       R"(set: expected "Object/Path#Component.Field" and a "value")"},
      {R"({"frames": 1}, {"set": "Stage/Wheel#ScriptProbe.lvl", "value": 1})", 1,
       "set: 'ScriptProbe' has no field or property 'lvl'"},
      {R"({"frames": 1}, {"set": "Stage/Wheel#ScriptProbe.Area", "value": 1})", 1,
       "set: 'Area' is read-only"},
      {R"({"frames": 1}, {"set": "Stage/Wheel#ScriptProbe.camera", "value": "SIDE"})", 1,
       R"(set: expected one of DEFAULT, FRONT, BACK, NONE, got "SIDE")"},
      {R"({"frames": 1}, {"set": "Stage/Wheel#ScriptProbe.offset", "value": [7, "x", 9]})", 1,
       R"(set: expected numbers, got [7,"x",9])"},
      {R"({"frames": 1}, {"dump": 3})", 1, "dump: expected a file name"},
      // Counts past a frame count's range (seconds once wrapped around and ran no frames).
      {R"({"frames": 1}, {"frames": 9223372036854775808})", 1,
       "frames: frames must be at most 9223372036854775807"},
      {R"({"frames": 1}, {"seconds": 1e300})", 1,
       "seconds: seconds must take at most 9223372036854775807 frames, got 1e+300"},
      {R"({"frames": 1}, {"seconds": 1.6e17})", 1,
       "seconds: seconds must take at most 9223372036854775807 frames, got 1.6e+17"},
  };
  // The scene gives offset the value (1, 2, 3), unlike the class default of zero, so a
  // half-written [7, "x", 9] would show as a leading 7.
  for (const Case& c : cases) {
    open(60);
    // The table holds steps without the outer brackets, so that the extra step can be added here.
    ScriptResult result = run(std::string("[") + c.steps + R"(, {"frames": 5}])");
    EXPECT_FALSE(result.ok) << c.steps;
    EXPECT_EQ(result.failedStep, c.index) << c.steps;
    EXPECT_EQ(result.reason, c.reason) << c.steps;
    // Exactly 1: the good step ran, and neither the bad one nor the five frames after it did.
    EXPECT_EQ(engine().time().frame, 1u) << c.steps;
    // A refused value changes nothing.
    EXPECT_EQ(probe().offset, glm::vec3(1, 2, 3)) << c.steps;
    EXPECT_EQ(probe().camera, TAMSO::CameraMode::DEFAULT) << c.steps;
  }
}

TEST_F(ScriptRunnerTest, AddressWithoutATypeNameIsRefused) {
  open(60);
  ASSERT_TRUE(run(R"([{"frames": 1}])").ok);
  // An unregistered component has the empty type name, but no type to call through.
  engine().scene().find("Marker")->addComponent<Unlisted>();
  // The empty name before the dot would match the unregistered component just added, so the
  // address has to be refused by its form, before a component is looked up by name.
  ScriptResult result = run(R"([{"invoke": "Marker#.Reverse"}])");
  EXPECT_EQ(result.failedStep, 0);
  EXPECT_EQ(result.reason,
            R"(invoke: expected "Object/Path#Component.Member", got "Marker#.Reverse")");
}

TEST_F(ScriptRunnerTest, MessageNamesTheStepOrTheScript) {
  open(60);
  // The message puts the step index in front of the reason, or just "script" when no single step
  // is to blame, as below.
  EXPECT_EQ(
      run(R"([{"frames": 3}, {"invoke": "Stage/Whel#Spinner.Pulse", "args": [1]}])").message(),
      "script step 1: invoke: no scene object at 'Stage/Whel'");
  // run() would wrap the value in an object with "steps", so a bare array has to be handed to a
  // runner directly.
  ScriptRunner runner(
      engine(), [this] { host->runFrame(); }, host->frameStep());
  EXPECT_EQ(runner.run(Json::array()).message(),
            R"(script: expected an object with a "steps" array)");
}

TEST_F(ScriptRunnerTest, UnreadableScriptFileFailsAsAWhole) {
  testutil::TempDir temp{"script"};
  const fs::path missing = temp.path() / "missing.json";
  const fs::path invalid = temp.path() / "invalid.json";
  // Cut off in the middle of the array. The temporary stream closes at the end of this statement,
  // so the text is on disk before it is read.
  std::ofstream(invalid) << R"({"steps": [)";

  auto none = ScriptRunner::readFile(missing);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), missing.string() + ": cannot be read");
  auto bad = ScriptRunner::readFile(invalid);
  ASSERT_FALSE(bad);
  // Finding the text at position 0 makes this a check of the beginning only; the parser's own
  // wording after it is left open.
  EXPECT_EQ(bad.error().rfind(invalid.string() + ": not valid JSON: ", 0), 0u) << bad.error();
}

TEST_F(ScriptRunnerTest, DeepStepIsReportedCutShort) {
  open(60);
  // Valid JSON of 100 characters, but not an object, so it is refused as a step. The reason quotes
  // 77 of them, 50 opening and 27 closing brackets, and "..." brings that to 80.
  const std::string deep = std::string(50, '[') + std::string(50, ']');
  ScriptResult result = run(R"([{"frames": 1}, )" + deep + "]");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failedStep, 1);
  EXPECT_EQ(result.reason, "expected an object naming one step, got " + std::string(50, '[') +
                               std::string(27, ']') + "...");
}

// tests/data/faults: scripts that once aborted the app or ran wrongly.
TEST_F(ScriptRunnerTest, FaultFilesAreRefusedWithTheFileOrTheStep) {
  struct Case {
    const char* file;
    int failedStep;      // -1: the file is refused as a whole
    std::string reason;  // after "FILE: " for a file, the whole reason for a step
  };
  const Case cases[] = {
      {"script_number_overflow.json", -1, testutil::numberOverflowReason()},
      {"script_deep_step.json", -1, testutil::tooDeepReason()},
      {"script_seconds_overflow.json", 0,
       "seconds: seconds must take at most 9223372036854775807 frames, got 1e+300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = testutil::faultFile(c.file);
    auto script = ScriptRunner::readFile(file);
    // Refused while being read, so no host is needed and there is nothing to run.
    if (c.failedStep < 0) {
      ASSERT_FALSE(script);
      EXPECT_EQ(script.error(), file.string() + ": " + c.reason);
      continue;
    }
    ASSERT_TRUE(script) << script.error();
    open(60);
    ScriptRunner runner(
        engine(), [this] { host->runFrame(); }, host->frameStep());
    ScriptResult result = runner.run(*script);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, c.failedStep);
    EXPECT_EQ(result.reason, c.reason);
    // The overlong wait is refused before it starts, not after running some of its frames.
    EXPECT_EQ(engine().time().frame, 0u);
  }
}

TEST_F(ScriptRunnerTest, DumpWritesTheInspectorJson) {
  open(60);
  testutil::TempDir temp{"script"};
  const fs::path file = temp.path() / "out/state.json";  // the folder is made
  // Json(...).dump() quotes and escapes the path, so that it can be pasted into the script text as
  // a string.
  ScriptResult result = run(R"([{"frames": 2}, {"dump": )" + Json(file.string()).dump() + "}]");
  ASSERT_TRUE(result.ok) << result.message();
  Json dumped = readJson(file);
  // Holds because nothing runs or logs between the step and this second dump; a frame in between
  // would change the frame count and the time.
  EXPECT_EQ(dumped, Inspector::dump(engine()));
  EXPECT_EQ(dumped["frame"], 2);
  EXPECT_EQ(dumped["screen"], Json::parse("[640, 480]"));
  EXPECT_EQ(dumped["scene"], "scripted");
}

TEST_F(ScriptRunnerTest, DumpSurvivesLogLinesThatAreNotUtf8) {
  open(60);
  testutil::TempDir temp{"script"};
  const fs::path file = temp.path() / "state.json";
  {
    LogCapture quiet;
    // The byte 0xff cannot occur in UTF-8, and the JSON library by default throws when it has to
    // write such a string.
    Log::warning("Scene '\xff' couldn't be loaded");
  }
  ScriptResult result = run(R"([{"dump": )" + Json(file.string()).dump() + "}]");
  Log::clear();  // later tests in this process serialise the log too
  ASSERT_TRUE(result.ok) << result.message();
  // The three bytes are U+FFFD, the replacement character, which stands in for the bad byte while
  // the rest of the line is kept.
  EXPECT_EQ(readJson(file)["log"].back()["text"], "Scene '\xEF\xBF\xBD' couldn't be loaded");
}

}  // namespace
}  // namespace zindelo
