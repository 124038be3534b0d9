// Resident memory of long headless runs: the demo scene and the UI widget
// scene (assets/scenes/demo.json, ui_widgets.json), 6,000 frames each, as
// `zindelo --headless --scene NAME` runs them with the test camera. Without
// frame pacing, Mesa's llvmpipe queues frame after frame (nothing flushes or
// waits offscreen) and the process grows by hundreds of MB within seconds;
// paced, it must stay within a few MB of where it was after warming up.
//
// Counters, in MB of resident memory (/proc/self/statm): rss_start before the
// host is made, rss_warm after the warm-up frames, rss_peak the most seen at
// any sample, rss_end after the last frame, and rss_growth = rss_end - rss_warm.
// Run one scene per process for a clean start, e.g.
//   build/default/HeadlessSoakBench --benchmark_filter=UiWidgets

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "ResidentMemory.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/host/HeadlessHost.h"

namespace zindelo {
namespace {

constexpr int kFrames = 6000;
constexpr int kWarmUpFrames = 300;
constexpr int kSampleEvery = 100;

using benchsupport::residentMegabytes;

void soak(benchmark::State& state, const std::string& scene) {
  for (auto _ : state) {
    const double start = residentMegabytes();
    const auto began = std::chrono::steady_clock::now();
    HeadlessHost host{HostSettings{}};
    if (!host.rendering()) {
      state.SkipWithError("no GL context");
      return;
    }
    host.engine().attachDeviceCamera(CameraSetting::parse("test")->createService());
    host.engine().scenes().load(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) host.runFrame();
    const double warm = residentMegabytes();
    double peak = std::max(start, warm);
    for (int i = kWarmUpFrames; i < kFrames; ++i) {
      host.runFrame();
      if (i % kSampleEvery == 0) peak = std::max(peak, residentMegabytes());
    }
    const double end = residentMegabytes();
    host.readScreen();  // every frame finished, so the time is for frames drawn, not queued
    peak = std::max(peak, end);
    state.counters["rss_start_MB"] = start;
    state.counters["rss_warm_MB"] = warm;
    state.counters["rss_peak_MB"] = peak;
    state.counters["rss_end_MB"] = end;
    state.counters["rss_growth_MB"] = end - warm;
    // From the host's creation to the last frame finished.
    state.counters["ms_per_frame"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count() /
        kFrames;
  }
}

void BM_HeadlessSoak_Demo(benchmark::State& state) {
  soak(state, "demo");
}
void BM_HeadlessSoak_UiWidgets(benchmark::State& state) {
  soak(state, "ui_widgets");
}

BENCHMARK(BM_HeadlessSoak_Demo)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_HeadlessSoak_UiWidgets)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
