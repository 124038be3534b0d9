// Frame costs of the main screen, assets/scenes/main.json, on this machine's GL
// (llvmpipe where there is no GPU): the filter wall of four effect planes over
// the live camera picture, or one of them previewed over the whole view, with
// the camera UI over it. The test camera opens the feed; the bench then takes
// the feed's texture over, so every measured frame (or none) has a new
// picture. Each frame ends when the finished screen can be read (one pixel is
// read, no conversion). The naive variant draws the same content as a
// renderer without any savings would: every frame, effects evaluated per
// screen pixel, with a depth buffer. The capture benches time a photo at the
// size the camera and the screen give it, the resize benches a change of screen
// size on the wall. The CPU column is the whole process's, the rasteriser's
// threads included: steadier than the real time on a busy machine.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "MainSceneSession.h"
#include "flow/AppManager.h"
#include "output/PhotoController.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

struct MainOptions {
  bool naive = false;
  bool preview = false;  // one plane tapped and grown over the whole view
};

// Two pictures of `size` that take turns, as a live feed delivers new ones.
std::array<std::vector<std::uint8_t>, 2> cameraPictures(glm::ivec2 size, int channels) {
  std::array<std::vector<std::uint8_t>, 2> pictures;
  for (int n = 0; n < 2; ++n) {
    auto& p = pictures[static_cast<std::size_t>(n)];
    p.resize(static_cast<std::size_t>(size.x * size.y * channels));
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        std::uint8_t* texel = &p[static_cast<std::size_t>((y * size.x + x) * channels)];
        texel[0] = static_cast<std::uint8_t>(x / 2 + n * 40);
        texel[1] = static_cast<std::uint8_t>(y / 3);
        texel[2] = static_cast<std::uint8_t>((x * y + n * 97) % 251);
        if (channels == 4) texel[3] = 255;
      }
    }
  }
  return pictures;
}

// What a renderer without savings draws: no bakes, a depth buffer, every frame.
void makeNaive(Engine& engine) {
  engine.scene().forEachObject([](SceneObject& o) {
    if (auto* camera = o.getComponent<Camera>()) camera->depthBuffer = true;
    auto* renderer = o.getComponent<MeshRenderer>();
    if (renderer && renderer->sharedMaterial()) renderer->material()->setBakeAtTextureSize(false);
  });
  engine.renderer()->setAlwaysRedraw(true);
}

// The main scene with the feed open; returns the feed's texture, no longer fed by the camera.
std::shared_ptr<Texture> openMainScene(HeadlessHost& host, const MainOptions& options) {
  WebCameraController* controller = benchsupport::openMainScene(host, options.preview);
  if (!controller) return nullptr;
  controller->StopWork();
  if (options.naive) makeNaive(host.engine());
  return controller->cameraTexture->texture();
}

void runMain(benchmark::State& state, glm::ivec2 screenSize, MainOptions options,
             bool newPictures) {
  HostSettings settings;
  settings.engine.screenSize = screenSize;
  HeadlessHost host(std::move(settings));
  if (!host.rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto feed = openMainScene(host, options);
  if (!feed) {
    state.SkipWithError("the camera feed did not open");
    return;
  }
  auto pictures = cameraPictures(feed->size(), feed->channels());
  benchsupport::FinishedFrame finished(host);
  auto frame = [&](std::size_t n) {
    if (newPictures || n == 0)
      feed->uploadDirect(pictures[n % 2].data(), feed->width(), feed->height(), feed->channels());
    finished.run();
  };
  for (std::size_t n = 0; n < 3; ++n) frame(n);
  std::size_t n = 3;
  for (auto _ : state) frame(n++);
}

// The capture of a photo in the preview: the two frames from the shutter to the decorate menu,
// in which the main camera is drawn into a target of the photo's size and copied into the photo
// texture and the frozen photo. Without the capture both frames would be unchanged, and cost
// next to nothing, so this is the capture's own cost. Between captures (untimed) Back returns
// to the preview, and a new picture is drawn just before the shutter, as in the live preview.
// The camera's pictures are `picture` in size (none: the test camera's own 480 x 640), which,
// with the screen, sets the photo's size. The rasteriser works after the calls that queue its
// work: the frame before the shutter is finished before the timing starts, and the second
// capture frame inside it, so the figure is the capture's alone.
void runCapture(benchmark::State& state, glm::ivec2 screenSize, glm::ivec2 picture) {
  HostSettings settings;
  settings.engine.screenSize = screenSize;
  HeadlessHost host(std::move(settings));
  if (!host.rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  // On a landscape screen the top-left plane: the main scene's side panels stay in view over the
  // right of the wall there.
  const glm::vec2 tapped = screenSize.x > screenSize.y ? glm::vec2(0.25f, 0.75f) : glm::vec2(0.75f);
  if (!benchsupport::openMainScene(host, true, tapped)) {
    state.SkipWithError("the camera feed did not open");
    return;
  }
  auto* app = host.engine().scene().find("AppManager")->getComponent<AppManager>();
  auto* camera = host.engine().scene().find("WebCamera")->getComponent<WebCameraController>();
  auto* photo = host.engine().scene().find("PhotoController")->getComponent<PhotoController>();
  const std::shared_ptr<Texture>& feed = camera->cameraTexture->texture();
  if (picture == glm::ivec2(0)) picture = feed->size();
  auto pictures = cameraPictures(picture, feed->channels());
  benchsupport::FinishedFrame finished(host);
  std::size_t iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (app->pageMode() == TAMSO::PAGEMODE::DECORATE_MENU) app->BackBtnClicked();
    for (int i = 0; i < 30; ++i) host.runFrame();
    camera->StopWork();  // no new picture in the measured frames: they draw nothing else
    for (int i = 0; i < 30; ++i) host.runFrame();  // the tweens are over, the screen is still
    // The live preview draws a new picture every fourth frame or so; the shutter follows one.
    feed->uploadDirect(pictures[iteration++ % 2].data(), picture.x, picture.y, feed->channels());
    finished.run();  // drawn before the timing starts: the rasteriser draws after the call
    state.ResumeTiming();
    app->setMainPlayBtnClicked();
    host.runFrame();
    finished.run();  // the photo's render is done once the screen after it is
    if (app->pageMode() != TAMSO::PAGEMODE::DECORATE_MENU) {
      state.SkipWithError("the capture did not complete in two frames");
      return;
    }
  }
  state.counters["photo_width"] = photo->photo() ? photo->photo()->width() : 0;
  state.counters["photo_height"] = photo->photo() ? photo->photo()->height() : 0;
}

// A change of screen size on the wall, alternating between two sizes: the relayout alone (the
// handlers of screenResized: the planes, the main plane, the photo mask, the frame, the photo
// render's target), or with the first frame at the new size, finished.
void runResize(benchmark::State& state, bool withFrame) {
  auto host = benchsupport::portraitHost(state);
  if (!host) return;
  if (!openMainScene(*host, {})) {
    state.SkipWithError("the camera feed did not open");
    return;
  }
  benchsupport::FinishedFrame finished(*host);
  const glm::ivec2 sizes[] = {{1920, 1080}, {1080, 1920}};
  std::size_t n = 0;
  for (auto _ : state) {
    host->engine().setScreenSize(sizes[n++ % 2]);
    if (withFrame) {
      finished.run();
    } else {
      state.PauseTiming();
      finished.run();
      state.ResumeTiming();
    }
  }
}

void BM_Capture_1080x1920(benchmark::State& state) {
  runCapture(state, {1080, 1920}, {0, 0});
}
// A camera of 1920 x 1080 in a window of a quarter of its pixels: a 1920 x 1080 photo.
void BM_Capture_960x540_Camera1920x1080(benchmark::State& state) {
  runCapture(state, {960, 540}, {1920, 1080});
}
void BM_Capture_1920x1080_Camera1920x1080(benchmark::State& state) {
  runCapture(state, {1920, 1080}, {1920, 1080});
}
void BM_Relayout_AfterResize(benchmark::State& state) {
  runResize(state, false);
}
void BM_Relayout_AndFirstFrame_AfterResize(benchmark::State& state) {
  runResize(state, true);
}

void BM_Wall_NewPicture_1080x1920(benchmark::State& state) {
  runMain(state, {1080, 1920}, {}, true);
}
void BM_Wall_NewPicture_Naive_1080x1920(benchmark::State& state) {
  runMain(state, {1080, 1920}, {.naive = true}, true);
}
void BM_Wall_Unchanged_1080x1920(benchmark::State& state) {
  runMain(state, {1080, 1920}, {}, false);
}
void BM_Preview_NewPicture_1080x1920(benchmark::State& state) {
  runMain(state, {1080, 1920}, {.preview = true}, true);
}
void BM_Preview_NewPicture_Naive_1080x1920(benchmark::State& state) {
  runMain(state, {1080, 1920}, {.naive = true, .preview = true}, true);
}
void BM_Wall_NewPicture_1920x1080(benchmark::State& state) {
  runMain(state, {1920, 1080}, {}, true);
}
void BM_Wall_NewPicture_960x540(benchmark::State& state) {
  runMain(state, {960, 540}, {}, true);
}
void BM_Wall_NewPicture_540x960(benchmark::State& state) {
  runMain(state, {540, 960}, {}, true);
}
void BM_Wall_NewPicture_Naive_540x960(benchmark::State& state) {
  runMain(state, {540, 960}, {.naive = true}, true);
}

BENCHMARK(BM_Wall_NewPicture_1080x1920)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Wall_NewPicture_Naive_1080x1920)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Wall_Unchanged_1080x1920)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Preview_NewPicture_1080x1920)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Preview_NewPicture_Naive_1080x1920)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Wall_NewPicture_540x960)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Wall_NewPicture_Naive_540x960)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Wall_NewPicture_1920x1080)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Wall_NewPicture_960x540)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Capture_1080x1920)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Capture_960x540_Camera1920x1080)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Capture_1920x1080_Camera1920x1080)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Relayout_AfterResize)->Apply(benchsupport::frameTiming);
BENCHMARK(BM_Relayout_AndFirstFrame_AfterResize)->Apply(benchsupport::frameTiming);

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
