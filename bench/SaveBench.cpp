// The main thread's cost of Save in the share panel of the main scene at
// 1080 x 1920, with the real desktop gallery in a temporary Pictures folder.
// BM_FirstSaveAfterARender: the photo file is missing, as after every render:
// the press starts writing it off the main thread, a later frame sees it and
// the bridge packs and writes the album picture. BM_LaterSave: the photo file
// is there, so the press goes straight to the gallery. Each iteration's time
// is its longest frame (engine work only, in real time, while the writer runs
// beside it), which is what a user sees as a freeze; the aim is under 100 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "MainSceneSession.h"
#include "output/PhotoController.h"
#include "platform/host/DesktopNative.h"
#include "platform/io/FileSystem.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

std::size_t filesIn(const fs::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder, error)) count += entry.is_regular_file();
  return count;
}

void saveFrames(benchmark::State& state, bool photoFileMissing) {
  const fs::path root = fs::temp_directory_path() / "zindelo-save-bench";
  fs::remove_all(root);
  HostSettings settings;
  settings.engine.paths.setPersistentDataPath(root / "data");
  auto portrait = benchsupport::portraitHost(state, std::move(settings));
  if (!portrait) return;
  HeadlessHost& host = *portrait;
  (void)FileSystem::createDirectories(root / "data");
  attachDesktopNative(host.engine(), root / "Pictures");
  if (!benchsupport::openMainScene(host, true) || !PhotoController::instance) {
    state.SkipWithError("the main scene did not open");
    return;
  }
  PhotoController& photo = *PhotoController::instance;
  photo.StartRenderCameraForShare();
  for (int i = 0; i < 120; ++i) host.runFrame();
  const fs::path album = root / "Pictures" / "Zindelo";
  for (auto _ : state) {
    if (photoFileMissing) {
      (void)PhotoController::DeleteFile(root / "data", PhotoController::STATISTIC_SCREENSHOT);
    }
    const std::size_t before = filesIn(album);
    double longest = 0;
    auto frame = [&] {
      const auto start = std::chrono::steady_clock::now();
      host.engine().runFrame();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
    };
    // The press runs inside a frame, as a click does.
    const auto press = std::chrono::steady_clock::now();
    photo.savetogallay();
    const std::chrono::duration<double> pressed = std::chrono::steady_clock::now() - press;
    longest = pressed.count();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (filesIn(album) == before && std::chrono::steady_clock::now() < limit) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.SetIterationTime(longest);
    // The next second's name, so every save adds a file.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  }
  fs::remove_all(root);
}

void BM_FirstSaveAfterARender(benchmark::State& state) {
  saveFrames(state, true);
}
void BM_LaterSave(benchmark::State& state) {
  saveFrames(state, false);
}

BENCHMARK(BM_FirstSaveAfterARender)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterSave)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
