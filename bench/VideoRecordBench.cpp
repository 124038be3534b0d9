// The cost of recording a clip on the main thread, at 480 x 640 on the main
// scene with one filter previewed and the test camera's 15 pictures a second:
// the frame time with the recorder recording beside the same frames without it
// (each camera picture is then grabbed from the screen before the UI, read back
// a frame later and handed to the encoder), and the pictures the encoder left
// out because it was behind. Frames are paced at 60 a second of real time, as
// on a screen. The encoder is not waited for (no BackgroundWork), as in the app
// on the real clock.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "MainSceneSession.h"
#include "flow/VideoRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/SystemWallClock.h"
#include "platform/devicecam/GstRecordingService.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {
namespace {

constexpr glm::ivec2 kScreen{480, 640};
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

struct Recording {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "zindelo-video-bench";
  std::unique_ptr<HeadlessHost> host;
  VideoRecorder* recorder = nullptr;
  GstRecordingService* service = nullptr;

  ~Recording() {
    host.reset();
    std::filesystem::remove_all(folder);
  }

  // The preview on the video side with a recorder; false when the scene has no camera feed.
  bool open() {
    Log::setEcho(false);
    HostSettings settings;
    settings.engine.screenSize = kScreen;
    host = std::make_unique<HeadlessHost>(std::move(settings));
    if (!host->rendering()) return false;
    Engine& engine = host->engine();
    engine.addService<WallClock>(std::make_unique<SystemWallClock>());
    service = &static_cast<GstRecordingService&>(engine.addService<RecordingService>(
        std::make_unique<GstRecordingService>(folder, nullptr)));
    if (!benchsupport::openMainScene(*host, true)) return false;
    engine.scene()
        .find("Canvas/BottomDock/MediaPanel/Card/MediaToggle")
        ->getComponent<UiToggle>()
        ->setIsOn(false);
    recorder = engine.scene().createObject("VideoRecorder").addComponent<VideoRecorder>();
    recorder->withSound = false;
    for (int i = 0; i < 60; ++i) host->runFrame();
    return true;
  }
};

void BM_PreviewFrame_480x640(benchmark::State& state) {
  const bool recording = state.range(0) != 0;
  Recording r;
  if (!r.open()) {
    state.SkipWithError("no GL context or no camera feed");
    return;
  }
  if (recording) r.recorder->StartRecording();
  benchsupport::FinishedFrame frame(*r.host);
  // Paced at 60 frames a second of real time, as on a screen: the encoder works between frames
  // as it would in the app, and only the frame's own work is timed.
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    auto begun = std::chrono::steady_clock::now();
    frame.run();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    next += kFramePeriod;
    std::this_thread::sleep_until(next);
  }
  if (recording && !r.recorder->isRecording()) state.SkipWithError("the recording stopped");
  r.recorder->StopRecording();
  state.SetLabel(recording ? "recording" : "not recording");
}
BENCHMARK(BM_PreviewFrame_480x640)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Three seconds of frames at 60 a second of real time: 45 camera pictures handed over.
void BM_DroppedAt15Fps_480x640(benchmark::State& state) {
  for (auto _ : state) {
    Recording r;
    if (!r.open()) {
      state.SkipWithError("no GL context or no camera feed");
      return;
    }
    r.recorder->StartRecording();
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < 180; ++i) {
      r.host->runFrame();
      next += kFramePeriod;
      std::this_thread::sleep_until(next);
    }
    r.recorder->StopRecording();
    const auto stopped = std::chrono::steady_clock::now();
    std::vector<ClipOutcome> outcomes;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (outcomes.empty() && std::chrono::steady_clock::now() < giveUp) {
      outcomes = r.service->takeFinished();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (outcomes.empty() || !outcomes.front().complete) {
      state.SkipWithError("the clip did not finish");
      return;
    }
    state.counters["frames"] = static_cast<double>(outcomes.front().frames);
    state.counters["dropped"] = static_cast<double>(outcomes.front().dropped);
    // How long the encoder was behind when the clip stopped.
    state.counters["finish_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
  }
}
BENCHMARK(BM_DroppedAt15Fps_480x640)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
