// Frame costs of the renderer on this machine's GL (llvmpipe where there is
// no GPU): the filter wall's four planes over a full screen, and reading the
// finished screen back into a texture.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

// Builds a synthetic scene on a headless host and measures how long it takes to draw. Each BM
// function picks a screen size, four material names and whether a layer covers them, and wallHost
// turns these into a scene. runFrames then takes over the host, draws one frame untimed and times
// drawing plus readback in the loop. The readback bench keeps its host instead and times only the
// copying of one frame already drawn.
std::shared_ptr<Texture> cameraLikeTexture() {
  auto texture = std::make_shared<Texture>(480, 640, TextureFormat::RGB24, "camera");
  Image image = Image::blank(480, 640, 3);
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      // Each channel stays within a byte: x / 2 reaches 239, y / 3 reaches 213, and the remainder
      // is at most 250. At x = 100, y = 7 the blue value is 700 % 251 = 198.
      p[0] = static_cast<std::uint8_t>(x / 2);
      p[1] = static_cast<std::uint8_t>(y / 3);
      p[2] = static_cast<std::uint8_t>((x * y) % 251);
    }
  }
  texture->setPixels(image);
  texture->apply();
  return texture;
}

// Four planes, each a quarter of the screen, through the given filters, and a
// full-screen transparent layer on top standing in for the UI.
std::unique_ptr<HeadlessHost> wallHost(glm::ivec2 screen, const char* const filters[4],
                                       bool uiLayer) {
  HostSettings settings;
  settings.engine.screenSize = screen;
  auto host = std::make_unique<HeadlessHost>(std::move(settings));
  Engine& engine = host->engine();
  Scene& scene = engine.scene();
  auto& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, -10});
  auto* camera = cameraObject.addComponent<Camera>();
  camera->orthographicSize = 8;
  // An orthographic size is half the view's height, so 8 above gives 16 units here; change them
  // together. At 1080 x 1920 the width is 16 * 1080 / 1920 = 9.
  float height = 16, width = 16.0f * static_cast<float>(screen.x) / static_cast<float>(screen.y);
  auto feed = cameraLikeTexture();
  for (int i = 0; i < 4; ++i) {
    // The clone takes the feed, so the loaded material stays unchanged even when one name fills
    // several places.
    auto material = engine.assets().load<Material>(filters[i])->clone();
    material->setMainTexture(feed);
    auto& plane = scene.createObject("Plane");
    // The low bit of i picks the column and i / 2 the row. With a width of 9, i = 2 sits at
    // (-2.25, 4), the upper left quarter.
    plane.transform().setPosition(
        {(i % 2 ? 0.25f : -0.25f) * width, (i / 2 ? 0.25f : -0.25f) * height, 0});
    plane.transform().setLocalScale({width / 2, height / 2, 1});
    plane.addComponent<MeshFilter>()->mesh = Mesh::quad();
    plane.addComponent<MeshRenderer>()->setSharedMaterial(material);
  }
  if (uiLayer) {
    auto layer = engine.assets().load<Material>("materials/sprite")->clone();
    layer->setColor({1, 1, 1, 0.2f});
    auto& ui = scene.createObject("UiLayer");
    // Between the camera at z = -10 and the planes at z = 0, so it is drawn over them.
    ui.transform().setPosition({0, 0, -5});
    ui.transform().setLocalScale({width, height, 1});
    ui.addComponent<MeshFilter>()->mesh = Mesh::quad();
    ui.addComponent<MeshRenderer>()->setSharedMaterial(layer);
  }
  return host;
}

void runFrames(benchmark::State& state, std::unique_ptr<HeadlessHost> host) {
  if (!host->rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  // Work done only on the first draw stays out of the measured time.
  host->runFrame();
  for (auto _ : state) {
    host->runFrame();
    host->readScreen();  // waits for the frame to finish, as presenting does
  }
}

const char* const kPlain[4] = {"materials/unlit", "materials/unlit", "materials/unlit",
                               "materials/unlit"};
const char* const kKernel[4] = {"materials/filter_sharpen", "materials/filter_sharpen",
                                "materials/filter_sharpen", "materials/filter_sharpen"};
const char* const kWall[4] = {"materials/filter_mono", "materials/filter_sepia",
                              "materials/filter_sharpen", "materials/filter_emboss"};

void BM_FourPlanesPlainSample(benchmark::State& state) {
  runFrames(state, wallHost({1080, 1920}, kPlain, false));
}
void BM_FourPlanesKernel3x3(benchmark::State& state) {
  runFrames(state, wallHost({1080, 1920}, kKernel, false));
}
void BM_FilterWallWithUi_1080x1920(benchmark::State& state) {
  runFrames(state, wallHost({1080, 1920}, kWall, true));
}
void BM_FilterWallWithUi_540x960(benchmark::State& state) {
  runFrames(state, wallHost({540, 960}, kWall, true));
}

void BM_ReadBackScreenIntoRgbTexture(benchmark::State& state) {
  auto host = wallHost({1080, 1920}, kPlain, false);
  if (!host->rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  // Drawn once, outside the loop, so every iteration reads the same picture.
  host->runFrame();
  Texture into(1080, 1920, TextureFormat::RGB24);
  for (auto _ : state) {
    host->engine().renderer()->readPixels({0, 0, 1080, 1920}, into);
    into.apply();
  }
}

// Real time counts the wait for drawing done on GL's own threads, which the main thread's CPU time
// would miss.
BENCHMARK(BM_FourPlanesPlainSample)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FourPlanesKernel3x3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterWallWithUi_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterWallWithUi_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBackScreenIntoRgbTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
