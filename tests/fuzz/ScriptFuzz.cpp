// Scripts: the file read through ScriptRunner::readFile, then run step by
// step against an engine with an empty scene, so every step's checks and
// every address lookup run. A frame does nothing, and the engine quits after
// a few, so a long wait ends; "dump" is only checked, as a fuzzed path could
// name any file; "resize" sets the engine's screen size, as headless.
#include <memory>

#include "fuzz/FuzzTarget.h"
#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/ScreenSteps.h"

namespace {
constexpr int kFramesBeforeQuit = 64;
}

ZINDELO_FUZZ_TARGET(Script) {
  static zindelo::fuzz::Scratch scratch("script");
  auto file = scratch.write("script.json", bytes);
  auto script = zindelo::ScriptRunner::readFile(file);
  if (!script) return;
  zindelo::AppPaths paths([&](std::string_view name) -> std::optional<std::string> {
    if (name == "ZINDELO_ASSETS" || name == "HOME") return scratch.path().string();
    return std::nullopt;
  });
  zindelo::Engine engine(std::make_unique<zindelo::SimulatedClock>(60.0),
                         zindelo::EngineSettings{std::move(paths)});
  int frames = 0;
  auto runFrame = [&] {
    if (++frames >= kFramesBeforeQuit) engine.quit();
  };
  zindelo::ScriptRunner runner(engine, runFrame, 1.0 / 60);
  runner.addStep("dump", [](const zindelo::Json& step) {
    if (!step["dump"].is_string()) throw zindelo::ScriptError("expected a file name");
  });
  zindelo::addScreenSteps(runner, [&engine](glm::ivec2 size) { engine.setScreenSize(size); });
  (void)runner.run(*script);
}
