// Resident memory over many photo visits in one process: the real main scene,
// headless on the simulated clock with the test camera, each visit pressed as
// assets/scripts/visit.json presses it (a plane grown to the preview, the
// photo, a text, a sticker, Save in the share panel, Back to the wall). The
// saves go to a Pictures folder of the bench's own, emptied after each visit,
// and a visit that saved no picture stops the run.
//
// Counters, sampled after each visit: rss_warm_MB after the warm-up visits,
// rss_end_MB after the last, rss_peak_MB the most seen, rss_growth_MB =
// rss_end - rss_warm (in MB of resident memory, /proc/self/statm),
// heap_growth_MB the same for what malloc has handed out, and visits_per_s of
// real time. BM_VisitSoak/1000 is the
// soak; BM_VisitSoak/20 is the short run ctest's bench.visit_soak runs, which
// in the sanitizer build is LeakSanitizer's look at the visit loop.
//   build/default/VisitSoakBench --benchmark_filter=BM_VisitSoak/1000

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "MainSceneSession.h"
#include "ResidentMemory.h"
#include "platform/core/FixedWallClock.h"
#include "platform/core/Log.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/steps/UiSteps.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpVisits = 50;
// Frames of a twentieth of a second: the tweens end as they do at 60, in a third of the frames.
constexpr double kFramesPerSecond = 20;

// A folder of the bench's own, gone with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "zindelo-visit-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Removes the pictures of one visit; how many there were.
std::size_t emptyFolder(const fs::path& folder) {
  std::error_code ec;
  std::size_t removed = 0;
  for (const auto& entry : fs::directory_iterator(folder, ec)) removed += fs::remove(entry, ec);
  return removed;
}

void BM_VisitSoak(benchmark::State& state) {
  const int visits = static_cast<int>(state.range(0));
  const int warmUp = std::min(kWarmUpVisits, visits / 2);
  auto visit = ScriptRunner::readFile(fs::path(ZINDELO_ASSETS_DIR) / "scripts" / "visit.json");
  if (!visit) {
    state.SkipWithError(visit.error().c_str());
    return;
  }
  const auto size = (*visit)["size"].get<std::vector<int>>();
  Log::setEcho(false);
  for (auto _ : state) {
    ScratchFolder scratch;
    const fs::path pictures = scratch.path() / "Pictures";
    HostSettings settings;
    settings.engine.screenSize = {size.at(0), size.at(1)};
    settings.engine.paths.setPersistentDataPath(scratch.path() / "data");
    settings.framesPerSecond = kFramesPerSecond;
    HeadlessHost host(std::move(settings));
    if (!host.rendering()) {
      state.SkipWithError("no GL context");
      break;
    }
    Engine& engine = host.engine();
    benchsupport::attachMainSceneServices(engine);
    engine.addService<WallClock>(
        std::make_unique<FixedWallClock>(LocalDateTime{2024, 3, 5, 14, 7, 9}));
    attachDesktopNative(engine, pictures);
    engine.scenes().load("main");
    ScriptRunner runner(
        engine, [&host] { host.runFrame(); }, host.frameStep());
    addInputSteps(runner);
    addUiSteps(runner);

    const auto began = std::chrono::steady_clock::now();
    double warm = 0, peak = 0, warmHeap = 0;
    for (int i = 0; i < visits; ++i) {
      if (ScriptResult result = runner.run(*visit); !result.ok) {
        state.SkipWithError(("visit " + std::to_string(i) + ": " + result.message()).c_str());
        return;
      }
      if (emptyFolder(pictures / "Zindelo") != 1) {
        state.SkipWithError(("visit " + std::to_string(i) + " saved no picture").c_str());
        return;
      }
      const double resident = benchsupport::residentMegabytes();
      peak = std::max(peak, resident);
      if (i + 1 == warmUp) {
        warm = resident;
        warmHeap = benchsupport::heapInUseMegabytes();
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double end = benchsupport::residentMegabytes();
    state.counters["rss_warm_MB"] = warm;
    state.counters["rss_end_MB"] = end;
    state.counters["rss_peak_MB"] = peak;
    state.counters["rss_growth_MB"] = end - warm;
    state.counters["heap_growth_MB"] = benchsupport::heapInUseMegabytes() - warmHeap;
    state.counters["visits_per_s"] = visits / seconds;
  }
  Log::setEcho(true);
}

BENCHMARK(BM_VisitSoak)->Arg(1000)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
