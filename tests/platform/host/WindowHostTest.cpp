/*
 * Runs WindowHost against a real display and the zindelo program as a child process. The
 * WindowHostDisplayTest cases skip themselves unless an environment variable marks the display as
 * private; RunsTheDisplayTestsUnderXvfb starts this same executable again under Xvfb with that
 * variable set and judges the child by its exit code and output. Inside the child, tests open a
 * window, run frames, and compare sizes, pixels, log lines and events. The remaining tests look at
 * the program from outside: exit code, messages and the screenshot it writes.
 */
#include "platform/host/WindowHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/SdlEventPump.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using testutil::everyPixelIs;
using testutil::ProcessResult;
using testutil::runCommand;
using testutil::shellQuoted;

// Set by RunsTheDisplayTestsUnderXvfb for its child: the display is a private
// Xvfb without a window manager, so sizes are exact and no window pops up on
// a developer's desktop.
constexpr const char* kPrivateDisplay = "ZINDELO_TEST_PRIVATE_DISPLAY";

// Returns null when the window cannot be opened, with the failure already recorded, so callers
// assert on the result before using it. EXPECT is used because googletest's ASSERT macros return
// without a value and do not compile in a function that returns one.
std::unique_ptr<WindowHost> openWindow(glm::ivec2 size) {
  WindowHostSettings settings;
  settings.windowSize = size;
  auto host = WindowHost::create(std::move(settings));
  EXPECT_TRUE(host.ok()) << host.error();
  return host ? std::move(*host) : nullptr;
}

// With no other object added, the background colour fills the whole screen, which lets the tests
// check every pixel against one value.
void addCamera(Engine& engine, const Color& background) {
  engine.scene().createObject("Camera").addComponent<Camera>()->backgroundColor = background;
}

// In-process tests of a real window; they run in the child started below.
class WindowHostDisplayTest : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from here, so neither the line below nor the test body runs. googletest
  // still calls TearDown, which sets the echo to true in either case.
  void SetUp() override {
    if (!std::getenv(kPrivateDisplay)) {
      GTEST_SKIP() << "runs on a private Xvfb, through WindowHostTest.RunsTheDisplayTestsUnderXvfb";
    }
    Log::setEcho(false);
  }
  void TearDown() override { Log::setEcho(true); }
};

TEST_F(WindowHostDisplayTest, ScreenIsTheWindowsDrawable) {
  auto host = openWindow({300, 200});
  ASSERT_TRUE(host);
  EXPECT_EQ(host->windowSize(), glm::ivec2(300, 200));
  EXPECT_EQ(host->drawableSize(), glm::ivec2(300, 200));
  EXPECT_EQ(host->engine().screenSize(), host->drawableSize());
  EXPECT_EQ(host->renderer().screenSize(), host->drawableSize());
  EXPECT_GT(host->frameStep(), 0);
}

TEST_F(WindowHostDisplayTest, WindowShowsTheFinishedScreen) {
  auto host = openWindow({64, 96});
  ASSERT_TRUE(host);
  // As bytes the channels are 0.2 * 255 = 51, 0.6 * 255 = 153 and 255, the colour expected both in
  // the host's own screen and in the window.
  addCamera(host->engine(), {0.2f, 0.6f, 1, 1});
  host->runFrame();
  host->runFrame();
  EXPECT_TRUE(everyPixelIs(host->readScreen(), {51, 153, 255}));
  Image shown = host->readWindow();
  EXPECT_EQ(shown.width, 64);
  EXPECT_EQ(shown.height, 96);
  EXPECT_TRUE(everyPixelIs(shown, {51, 153, 255}));
}

TEST_F(WindowHostDisplayTest, ScreenFollowsAResize) {
  auto host = openWindow({100, 150});
  ASSERT_TRUE(host);
  addCamera(host->engine(), {1, 0.5f, 0, 1});
  host->runFrame();
  // The request does not take effect at once, so frames are run until the engine reports the new
  // size. The limit of 50 turns a size that never arrives into a failure at the assertion below
  // instead of an endless loop.
  host->setWindowSize({210, 120});
  // The window system confirms the new size a few events later.
  for (int i = 0; i < 50 && host->engine().screenSize() != glm::ivec2(210, 120); ++i)
    host->runFrame();
  ASSERT_EQ(host->engine().screenSize(), glm::ivec2(210, 120));
  EXPECT_EQ(host->renderer().screenSize(), glm::ivec2(210, 120));

  testutil::TempDir scratch{"host"};
  // The runner advances the same host through the callback, so the script's frames and its
  // screenshot happen at the size the window has just taken.
  ScriptRunner runner(
      host->engine(), [&] { host->runFrame(); }, host->frameStep());
  host->addScriptSteps(runner);
  auto file = scratch / "resized.png";
  ScriptResult result = runner.run({{"steps", {{{"frames", 1}}, {{"screenshot", file.string()}}}}});
  ASSERT_TRUE(result.ok) << result.message();
  Result<Image> png = PngCodec::decodeFile(file);
  ASSERT_TRUE(png.ok()) << png.error();
  EXPECT_EQ(png->width, 210);
  EXPECT_EQ(png->height, 120);
  // The 0.5 green channel is 127.5 of 255 and is expected as 128. The file and the window must
  // agree, so a stale size or picture in either one shows up here.
  EXPECT_TRUE(everyPixelIs(*png, {255, 128, 0}));
  EXPECT_TRUE(everyPixelIs(host->readWindow(), {255, 128, 0}));
}

TEST_F(WindowHostDisplayTest, TheWindowFitsTheDisplayOrOpensWhereItWas) {
  // The private Xvfb: 1280x1024, no window manager, so no frame.
  struct Case {
    const char* what;
    // An explicit size wins over a remembered place, and then the remembered position is dropped
    // too: 200x100 opens centred at (1280 - 200) / 2 = 540 and (1024 - 100) / 2 = 462. With
    // neither given, the default is 540x960.
    std::optional<glm::ivec2> size;
    std::optional<WindowPlace> remembered;
    ScreenRect expected;
    const char* says;  // an info line, or null for none about the window
  };
  const WindowPlace remembered{{{100, 50}, {300, 200}}, {}};
  // The shrunk case keeps its shape: 1000x2000 is scaled by 1024 / 2000 to 512x1024, and x is
  // (1280 - 512) / 2 = 384.
  const Case cases[] = {
      {"the portrait default, centred",
       std::nullopt,
       std::nullopt,
       {{370, 32}, {540, 960}},
       nullptr},
      {"a size taller than the display, shrunk",
       glm::ivec2(1000, 2000),
       std::nullopt,
       {{384, 0}, {512, 1024}},
       "The window size 1000x2000 does not fit the display's usable area: the window opens at "
       "512x1024"},
      {"a remembered place", std::nullopt, remembered, remembered.inside, nullptr},
      {"a remembered place off the display",
       std::nullopt,
       WindowPlace{{{5000, 50}, {300, 200}}, {}},
       {{370, 32}, {540, 960}},
       "The remembered window place lies outside every display's usable area"},
      {"a size over a remembered place",
       glm::ivec2(200, 100),
       remembered,
       {{540, 462}, {200, 100}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    WindowHostSettings settings;
    settings.windowSize = c.size;
    settings.remembered = c.remembered;
    auto host = WindowHost::create(std::move(settings));
    ASSERT_TRUE(host.ok()) << host.error();
    // Read before any frame has run, so the place, the window size and the engine's screen size
    // must be right as soon as create returns.
    EXPECT_EQ((*host)->placeToRemember().inside.position, c.expected.position);
    EXPECT_EQ((*host)->windowSize(), c.expected.size);
    EXPECT_EQ((*host)->engine().screenSize(), c.expected.size) << "the screen starts at it";
    auto lines = log.texts(LogLevel::Info);
    // A fitting window must be silent: when no text is expected, a single info line of any kind
    // fails the case. Otherwise exactly one line may appear.
    if (c.says) {
      ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
      EXPECT_NE(lines.front().find(c.says), std::string::npos) << lines.front();
    } else {
      EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
    }
  }
}

TEST_F(WindowHostDisplayTest, QuitOrClosingItsWindowEndsTheRun) {
  struct Case {
    const char* name;
    bool quitEvent;  // else a window close
    bool ofThisWindow;
    bool quits;
  };
  const Case cases[] = {
      {"quit", true, true, true},
      {"close of this window", false, true, true},
      {"close of another window", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new host, since a quit requested in one would still be seen in the next.
    auto host = openWindow({40, 40});
    ASSERT_TRUE(host);
    host->runFrame();
    SDL_Event event{};
    if (c.quitEvent) {
      event.type = SDL_QUIT;
    } else {
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      // The host's window is found through the current GL context, which the frame just run has
      // left on it. Adding 100 gives an id that differs from this window's, so its close event
      // must not end the run.
      Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      event.window.windowID = c.ofThisWindow ? id : id + 100;
    }
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error, hence the comparison with 1.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    host->runFrame();
    EXPECT_EQ(host->engine().quitRequested(), c.quits);
  }
}

TEST_F(WindowHostDisplayTest, HandlersGetEachFramesEventsOnce) {
  auto host = openWindow({40, 40});
  ASSERT_TRUE(host);
  std::vector<std::vector<Sint32>> seen;  // user event codes, per frame
  // An entry is added on every call, even for an empty span. That lets the test tell a handler
  // called without events from one not called at all: two frames must give two entries, the second
  // empty.
  host->events().addHandler([&](std::span<const SDL_Event> events) {
    seen.emplace_back();
    for (const SDL_Event& e : events) {
      if (e.type == SDL_USEREVENT) seen.back().push_back(e.user.code);
    }
  });
  // All three are queued before the first frame, which must deliver them together and in order;
  // the second frame must not see them again.
  for (Sint32 code : {7, 8, 9}) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  host->runFrame();
  host->runFrame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<Sint32>{7, 8, 9}));
  EXPECT_TRUE(seen[1].empty());
}

TEST_F(WindowHostDisplayTest, HeadlessHostBesideAWindowRunsWithoutDrawing) {
  auto window = openWindow({40, 40});
  ASSERT_TRUE(window);
  LogCapture log;
  // The window came first, so the headless host gives up drawing, says so in a warning and still
  // runs its frames. The window must also keep working afterwards.
  HeadlessHost headless(HostSettings{});
  EXPECT_FALSE(headless.rendering());
  EXPECT_TRUE(log.contains("Headless host draws nothing"))
      << testing::PrintToString(log.texts(LogLevel::Warning));
  headless.runFrame();
  window->runFrame();
}

// Runs without a display: SDL's video driver is fixed while it runs.
TEST(WindowHostTest, CannotOpenBesideAnOffscreenRun) {
  Log::setEcho(false);
  // The reverse order of the test above: here the headless host comes first and create must fail
  // with an error that names the driver in use. If the headless host could not render, there is no
  // such conflict to test and the case is skipped.
  HeadlessHost headless(HostSettings{});
  Log::setEcho(true);
  if (!headless.rendering()) GTEST_SKIP() << "no offscreen GL here";
  auto host = WindowHost::create({});
  ASSERT_FALSE(host.ok());
  EXPECT_NE(host.error().find("'offscreen' driver"), std::string::npos) << host.error();
}

class WindowHostXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testutil::xvfbAvailable()) GTEST_SKIP() << "xvfb-run, Xvfb or xauth is not installed";
  }
};

TEST_F(WindowHostXvfbTest, RunsTheDisplayTestsUnderXvfb) {
  // The variable is passed through `env` so that it reaches the child only; in this process the
  // display tests stay skipped. An exit code of 0 is not enough, because googletest also returns
  // it when the filter matches nothing or every test skips. So the output must also report at
  // least one passed test and contain no skipped one.
  ProcessResult run =
      runCommand(testutil::underXvfb("env " + std::string(kPrivateDisplay) + "=1 " +
                                     shellQuoted(testutil::thisExecutable().string()) +
                                     " --gtest_filter='WindowHostDisplayTest.*'"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\[  PASSED  \] [1-9]\d* tests?\.)")))
      << run.output;
  EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

TEST_F(WindowHostXvfbTest, ZindeloScriptScreenshotsTheWindow) {
  auto zindelo = testutil::zindeloExecutable();
  if (!std::filesystem::exists(zindelo)) GTEST_SKIP() << zindelo << " is not built";
  struct Case {
    const char* name;
    std::string options;
    Json script;  // its steps run first, then a screenshot
    // 0 when the script ran to its end, 2 when one of its steps failed.
    int exitCode;
    std::optional<glm::ivec2> picture;
  };
  const Case cases[] = {
      {"portrait by default", "", {{"steps", {{{"frames", 3}}}}}, 0, glm::ivec2(540, 960)},
      {"the script's size",
       "",
       {{"size", {360, 200}}, {"steps", {{{"frames", 1}}}}},
       0,
       glm::ivec2(360, 200)},
      {"--size over the script's",
       "--size 120x300",
       {{"size", {360, 200}}, {"steps", {{{"frames", 1}}}}},
       0,
       glm::ivec2(120, 300)},
      {"a bad step", "", {{"steps", {{{"frames", 1}}, {{"nonsense", 1}}}}}, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TempDir scratch{"host"};
    // The test does not create the `out` folder, so the screenshot step has to make it.
    auto shot = scratch / "out/window.png";
    Json script = c.script;
    // Added last, so the picture shows the screen after the case's own steps. In the bad-step case
    // the script must stop before it gets here.
    script["steps"].push_back({{"screenshot", shot.string()}});
    auto scriptFile = scratch / "script.json";
    std::ofstream(scriptFile) << script.dump();

    ProcessResult run = runCommand(testutil::underXvfb(shellQuoted(zindelo.string()) +
                                                       " --scene demo " + c.options + " --script " +
                                                       shellQuoted(scriptFile.string())));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // Without an expected picture the file must not exist, which shows that no step after the
    // failed one was run.
    if (!c.picture) {
      EXPECT_FALSE(std::filesystem::exists(shot));
      continue;
    }
    Result<Image> png = PngCodec::decodeFile(shot);
    ASSERT_TRUE(png.ok()) << png.error() << "\n" << run.output;
    EXPECT_EQ(glm::ivec2(png->width, png->height), *c.picture);
  }
}

TEST(WindowHostTest, ZindeloWithoutADisplayPointsToHeadless) {
  auto zindelo = testutil::zindeloExecutable();
  if (!std::filesystem::exists(zindelo)) GTEST_SKIP() << zindelo << " is not built";
  struct Case {
    const char* name;
    // The first case removes both variables that name a display. The second names an X display
    // nobody serves and points XDG_RUNTIME_DIR at a missing folder, because a Wayland client
    // without WAYLAND_DISPLAY would still look for a default socket there.
    std::string environment;
    std::string says;
  };
  // Display 4095 is assumed unused: nothing answers there.
  const Case cases[] = {
      {"none set", "env -u DISPLAY -u WAYLAND_DISPLAY", "no display found"},
      {"nothing answers", "env -u WAYLAND_DISPLAY DISPLAY=:4095 XDG_RUNTIME_DIR=/nonexistent",
       "cannot open a window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessResult run =
        runCommand(c.environment + " " + shellQuoted(zindelo.string()) + " --scene demo");
    // Both failures must end with exit code 1 and suggest the option that works without a display;
    // only the reason given differs.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("use --headless"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace zindelo
