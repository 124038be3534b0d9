// Frame costs of the main screen, the filter wall, on this machine's GL
// (llvmpipe where there is no GPU): four effect planes over the live camera
// picture, a photo mask and a canvas of toolbars. Each frame ends when the
// finished screen can be read (one pixel is read, no conversion). The naive
// variant draws the same content as a renderer without any savings would:
// every frame, effects evaluated per screen pixel, with a depth buffer.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

constexpr glm::ivec2 kPicture{480, 640};
constexpr std::array<const char*, 4> kEffects = {"materials/filter_mono", "materials/filter_sepia",
                                                 "materials/filter_comic",
                                                 "materials/filter_emboss"};

// Three toolbars of four buttons, each an image with a caption.
std::string toolbarCanvas() {
  std::string bars;
  for (int bar = 0; bar < 3; ++bar) {
    std::string buttons;
    for (int b = 0; b < 4; ++b) {
      if (b) buttons += ",";
      buttons += R"({"name": "Button)" + std::to_string(b) + R"(", "components": [
        {"type": "UiRect", "fields": {"size": [200, 160]}},
        {"type": "UiImage", "fields": {"color": [0.15, 0.15, 0.2, 0.85]}},
        {"type": "UiButton"}],
       "children": [{"name": "Caption", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
        {"type": "UiLabel", "fields": {"text": "Icon )" +
                 std::to_string(b) + R"(", "fontSize": 40}}]}]})";
    }
    if (bar) bars += ",";
    bars += R"({"name": "Toolbar)" + std::to_string(bar) + R"(", "position": [0, )" +
            std::to_string(-840 + bar * 840) + R"(, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1000, 200]}},
      {"type": "UiHorizontalLayout", "fields": {"spacing": 40, "paddingLeft": 20}}],
     "children": [)" +
            buttons + "]}";
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         bars + "]}]}";
}

struct WallOptions {
  bool naive = false;
  bool preview = false;  // one plane filling the view
};

// The main screen built in code; the one place to change to load the app's scene instead.
std::shared_ptr<Texture> buildMainScene(Engine& engine, const WallOptions& options) {
  Scene& scene = engine.scene();
  glm::vec2 screen = engine.screenSize();
  auto& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, -10});
  auto* camera = cameraObject.addComponent<Camera>();
  camera->orthographicSize = 8;
  camera->depthBuffer = options.naive;
  glm::vec2 view{16.0f * screen.x / screen.y, 16.0f};

  auto feed = std::make_shared<Texture>(kPicture.x, kPicture.y, TextureFormat::RGB24, "camera");
  feed->dropCpuCopy();
  int planes = options.preview ? 1 : 4;
  for (int i = 0; i < planes; ++i) {
    auto material = engine.assets().load<Material>(kEffects[static_cast<std::size_t>(i)])->clone();
    material->setMainTexture(feed);
    if (options.naive) material->setBakeAtTextureSize(false);
    // A quarter of the view each with a gap between, or all of it.
    glm::vec2 size = options.preview ? view : view * 0.5f - 0.2f;
    glm::vec2 at = options.preview
                       ? glm::vec2(0)
                       : glm::vec2(i % 2 ? 0.25f : -0.25f, i / 2 ? 0.25f : -0.25f) * view;
    auto& plane = scene.createObject("Plane" + std::to_string(i));
    plane.transform().setPosition({at, 0});
    // The plane lies in x and z; this turn stands it up facing the camera, mirrored.
    plane.transform().setLocalEulerAngles({0, 90, -90});
    plane.transform().setLocalScale({size.y / 10, 1, -size.x / 10});
    plane.addComponent<MeshFilter>()->mesh = Mesh::plane();
    plane.addComponent<MeshRenderer>()->setSharedMaterial(material);
  }
  auto& mask = scene.createObject("PhotoMask");
  mask.transform().setPosition({0, 0, -1});
  mask.transform().setLocalScale({view, 1});
  mask.addComponent<MeshFilter>()->mesh = Mesh::quad();
  mask.addComponent<MeshRenderer>()->setSharedMaterial(
      engine.assets().load<Material>("materials/unlit"));
  mask.setActive(false);  // until a photo is taken

  SceneFileResult ui = SceneFile::parse(toolbarCanvas(), "toolbars.json", engine.assets());
  for (auto& root : ui.roots) scene.adopt(std::move(root));
  if (options.naive) engine.renderer()->setAlwaysRedraw(true);
  return feed;
}

// Two camera pictures that take turns, as a live feed delivers new ones.
std::array<std::vector<std::uint8_t>, 2> cameraPictures() {
  std::array<std::vector<std::uint8_t>, 2> pictures;
  for (int n = 0; n < 2; ++n) {
    auto& p = pictures[static_cast<std::size_t>(n)];
    p.resize(static_cast<std::size_t>(kPicture.x * kPicture.y * 3));
    for (int y = 0; y < kPicture.y; ++y) {
      for (int x = 0; x < kPicture.x; ++x) {
        std::uint8_t* texel = &p[static_cast<std::size_t>((y * kPicture.x + x) * 3)];
        texel[0] = static_cast<std::uint8_t>(x / 2 + n * 40);
        texel[1] = static_cast<std::uint8_t>(y / 3);
        texel[2] = static_cast<std::uint8_t>((x * y + n * 97) % 251);
      }
    }
  }
  return pictures;
}

void runWall(benchmark::State& state, glm::ivec2 screenSize, WallOptions options,
             bool newPictures) {
  HostSettings settings;
  settings.engine.screenSize = screenSize;
  HeadlessHost host(std::move(settings));
  if (!host.rendering()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto feed = buildMainScene(host.engine(), options);
  auto pictures = cameraPictures();
  Renderer& renderer = *host.engine().renderer();
  Texture probe(1, 1, TextureFormat::RGBA32, "probe");
  auto frame = [&](std::size_t n) {
    if (newPictures || n == 0)
      feed->uploadDirect(pictures[n % 2].data(), kPicture.x, kPicture.y, 3);
    host.runFrame();
    renderer.readPixels({0, 0, 1, 1}, probe);  // waits until the screen is finished
  };
  for (std::size_t n = 0; n < 3; ++n) frame(n);
  std::size_t n = 3;
  for (auto _ : state) frame(n++);
}

void BM_Wall_NewPicture_1080x1920(benchmark::State& state) {
  runWall(state, {1080, 1920}, {}, true);
}
void BM_Wall_NewPicture_Naive_1080x1920(benchmark::State& state) {
  runWall(state, {1080, 1920}, {.naive = true}, true);
}
void BM_Wall_Unchanged_1080x1920(benchmark::State& state) {
  runWall(state, {1080, 1920}, {}, false);
}
void BM_Wall_NewPicture_540x960(benchmark::State& state) {
  runWall(state, {540, 960}, {}, true);
}
void BM_Wall_NewPicture_Naive_540x960(benchmark::State& state) {
  runWall(state, {540, 960}, {.naive = true}, true);
}
void BM_Wall_Unchanged_540x960(benchmark::State& state) {
  runWall(state, {540, 960}, {}, false);
}
void BM_Preview_NewPicture_1080x1920(benchmark::State& state) {
  runWall(state, {1080, 1920}, {.preview = true}, true);
}
void BM_Preview_NewPicture_Naive_1080x1920(benchmark::State& state) {
  runWall(state, {1080, 1920}, {.naive = true, .preview = true}, true);
}

BENCHMARK(BM_Wall_NewPicture_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Wall_NewPicture_Naive_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Wall_Unchanged_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Wall_NewPicture_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Wall_NewPicture_Naive_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Wall_Unchanged_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Preview_NewPicture_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Preview_NewPicture_Naive_1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
