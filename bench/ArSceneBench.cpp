// The main thread's frame time in the ar scene, assets/scenes/ar.json, at
// 1080 x 1920 on the rendered target video (both targets come and go).
// - BM_ArSceneFrame/tracking:1: the real tracker matches the feed's pictures
//   on its worker thread; tracking:0: the tracker's test double, which
//   matches nothing. The content's renderers are off in both, so the two
//   differ only in the tracking (the worker's load, the reading of pictures,
//   the scans and placements); the aim is tracking:1 within 5 % of
//   tracking:0. The worker holds no background-work token here, as in a
//   windowed run, so the main thread never waits for a match.
// - BM_ArSceneContent: what the content itself costs to draw, both targets'
//   content shown by the test double at arm's length (0.47 m), over the same
//   feed.
// Frames run at 60 a second; each is timed from its start until its finished
// screen can be read, and the renderer redraws every frame. Run pinned to two
// cores (taskset -c 0,1), where the worker, the decoder and the rasteriser
// share them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "MainSceneSession.h"
#include "platform/ar/ArDataset.h"
#include "platform/ar/OpenCvArTracker.h"
#include "platform/ar/TestArTracker.h"
#include "platform/core/Log.h"
#include "platform/devicecam/CameraFeedView.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = ZINDELO_ASSETS_DIR;

// The ar scene on the target video with `tracker`, once the feed shows pictures; null (and the
// benchmark skipped) when it does not.
std::unique_ptr<HeadlessHost> openArScene(benchmark::State& state,
                                          std::unique_ptr<ArTrackerService> tracker) {
  // The scan's log lines stay in memory; their echo to a terminal is not the frame's cost.
  Log::setEcho(false);
  auto host = benchsupport::portraitHost(state);
  if (!host) return nullptr;
  auto camera =
      CameraSetting::parse("file:" + (kAssets / "video/ar_targets_480x640.webm").string());
  Engine& engine = host->engine();
  engine.attachDeviceCamera(camera->createService());
  engine.attachArTracker(std::move(tracker));
  engine.scenes().load("ar");
  host->runFrame();
  auto* view = engine.scene().find("Feed")->getComponent<CameraFeedView>();
  auto showsAPicture = [view] { return view->feed() && view->feed()->frameCount() > 0; };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!showsAPicture() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    host->runFrame();
  }
  if (!showsAPicture()) {
    state.SkipWithError("the target video showed no picture");
    return nullptr;
  }
  engine.renderer()->setAlwaysRedraw(true);
  return host;
}

// Frames at the app's pace, 60 a second, as a display's refresh gives them: each iteration's
// time is the frame's own work, until its screen is finished; the rest of its 1/60 s is idle,
// as it is on a phone, and the worker may use it. Unpaced frames would leave it no idle core
// and measure a contest for the cores that the app never has.
void timePacedFrames(benchmark::State& state, HeadlessHost& host) {
  using Clock = std::chrono::steady_clock;
  benchsupport::FinishedFrame frame(host);
  for (int i = 0; i < 30; ++i) frame.run();
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto slot = Clock::now();
  for (auto _ : state) {
    const auto begin = Clock::now();
    frame.run();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    slot += period;
    std::this_thread::sleep_until(slot);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ArSceneFrame(benchmark::State& state) {
  std::unique_ptr<ArTrackerService> tracker = std::make_unique<TestArTracker>();
  if (state.range(0) != 0) {
    tracker = std::make_unique<OpenCvArTracker>(
        std::vector{kAssets / "StreamingAssets" / ArDataset::kFolderName}, nullptr);
  }
  auto host = openArScene(state, std::move(tracker));
  if (!host) return;
  host->engine().scene().forEachObject([](SceneObject& object) {
    auto* renderer = object.getComponent<MeshRenderer>();
    if (renderer && object.path().starts_with("AR Camera/Targets/")) renderer->setEnabled(false);
  });
  timePacedFrames(state, *host);
}
BENCHMARK(BM_ArSceneFrame)
    ->ArgName("tracking")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ArSceneContent(benchmark::State& state) {
  auto tracker = std::make_unique<TestArTracker>();
  tracker->setActive({{"ps1", {0, 0.11f, -0.47f}}, {"pa2", {0, -0.11f, -0.47f}}});
  auto host = openArScene(state, std::move(tracker));
  if (host) timePacedFrames(state, *host);
}
BENCHMARK(BM_ArSceneContent)->MinTime(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
