// Frame costs of decorating a photo in the main scene at 1080 x 1920: the photo
// taken from the preview, the flow in the sticker editor. The scene is still,
// so the renderer is told to redraw every frame (an unchanged frame would cost
// next to nothing); each frame ends when the finished screen can be read.
// - BM_DecorateFrame/empty: the frozen photo alone;
// - BM_DecorateFrame/decorated: a frame, 20 stickers of varied pictures,
//   angles and scales, and 5 lines of text over it, only one sticker selected;
//   `vs_empty` is its real time per frame over that of the same photo with the
//   decorations' renderers off, the two taken in turns after the measured
//   frames, each turn once the switch has settled (`vs_empty_cpu` the same in
//   process CPU time); the aim is at most 1.2.
// - BM_StickerDrag: the decorated photo while its selected sticker is moved by
//   its body and turned and scaled by its handle through Input, one frame per
//   iteration; `meshes_rebuilt` counts the meshes whose content changed (or
//   that were made) during the drags, where the aim is none: a moved item
//   changes its placement, not its geometry.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "MainSceneSession.h"
#include "decorate/StickerItemController.h"
#include "decorate/StickerManager.h"
#include "decorate/TextItemController.h"
#include "decorate/TextManager.h"
#include "decorate/TextMeshInput.h"
#include "flow/AppManager.h"
#include "meshsprite/FrameController.h"
#include "platform/core/Rotation.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextMesh.h"

namespace zindelo {
namespace {

constexpr int kStickers = 20;
constexpr int kTexts = 5;

// Where the decorations go, in world units over the photo (10 units high, 5.6 wide, centred),
// clear of the top bar and the sticker palette. The selected sticker, the last one, sits in
// the middle, where its drags stay clear of the texts.
struct Placement {
  float x, y, degrees, scale;
};

Placement stickerPlacement(int n) {
  if (n == kStickers - 1) return {0, 0, 0, 1};
  // A 4 x 5 grid without its middle, each place nudged, turned and scaled differently.
  const int column = n % 4, row = n / 4;
  const float jitter = static_cast<float>((n * 37) % 11) / 11.0f - 0.5f;
  return {-2.1f + 1.4f * static_cast<float>(column) + 0.3f * jitter,
          -2.6f + 1.3f * static_cast<float>(row) - 0.2f * jitter,
          static_cast<float>((n * 47) % 120) - 60, 0.6f + static_cast<float>((n * 13) % 9) / 10};
}

const char* const kTextLines[kTexts] = {"Happy birthday!", "Best day ever", "Zindelo",
                                        "With love, from us", "2026"};

Placement textPlacement(int n) {
  const Placement places[kTexts] = {{-1.0f, 3.3f, -8, 1.2f},
                                    {1.0f, 2.5f, 12, 1},
                                    {-1.4f, -2.4f, 5, 1.4f},
                                    {1.0f, -3.0f, -15, 0.8f},
                                    {1.6f, 3.6f, 25, 1.1f}};
  return places[n];
}

void place(Transform& transform, const Placement& at) {
  transform.setPosition({at.x, at.y, transform.position().z});
  transform.setRotation(quatFromAxisAngle({0, 0, 1}, at.degrees));
  transform.setLocalScale(transform.localScale() * at.scale);
}

template <class T>
T* componentOf(Scene& scene, const char* object) {
  SceneObject* found = scene.find(object);
  return found ? found->getComponent<T>() : nullptr;
}

// The main scene at 1080 x 1920 with a photo taken, in the sticker editor; null (and the
// benchmark skipped) when that cannot be reached.
std::unique_ptr<HeadlessHost> openStickerEditor(benchmark::State& state) {
  auto host = benchsupport::portraitHost(state);
  if (!host) return nullptr;
  if (!benchsupport::openMainScene(*host, true)) {
    state.SkipWithError("the camera feed did not open");
    return nullptr;
  }
  auto* app = componentOf<AppManager>(host->engine().scene(), "AppManager");
  app->setMainPlayBtnClicked();
  for (int i = 0; i < 10 && app->pageMode() != TAMSO::PAGEMODE::DECORATE_MENU; ++i)
    host->runFrame();
  if (app->pageMode() != TAMSO::PAGEMODE::DECORATE_MENU) {
    state.SkipWithError("no photo was taken");
    return nullptr;
  }
  app->StickerBtnClicked();
  for (int i = 0; i < 90; ++i) host->runFrame();  // the panels' slides are over
  return host;
}

// The frame, the stickers and the texts; the last sticker stays selected. False when the
// editors could not make them.
bool decorate(Scene& scene) {
  auto* frames = componentOf<FrameController>(scene, "FrameManager");
  auto* stickers = componentOf<StickerManager>(scene, "StickerManager");
  auto* texts = componentOf<TextManager>(scene, "TextManager");
  if (!frames || !stickers || !texts) return false;
  frames->updateMeshSprite("frame_classic");
  for (int n = 0; n < kStickers; ++n) {
    if (!stickers->CreateItem("sticker_" + std::to_string(n + 1))) return false;
    place(stickers->items().back()->transform(), stickerPlacement(n));
  }
  for (int n = 0; n < kTexts; ++n) {
    texts->CreateItem();
    if (texts->textItems().size() != static_cast<std::size_t>(n + 1)) return false;
    TextItemController& item = *texts->textItems().back();
    item.sceneObject().getComponentInChildren<TextMesh>()->setText(kTextLines[n]);
    item.getComponent<TextMeshInput>()->updateTextInfo();
    place(item.transform(), textPlacement(n));
  }
  for (auto& item : texts->textItems()) item->setActive(false);
  stickers->setItemActive(&stickers->items().back()->sceneObject());
  return true;
}

// Real and process CPU seconds, read together.
struct Clocks {
  double real, cpu;
  static Clocks now() {
    std::timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
        static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
  }
};

// The decorations' renderers: the frame and every sticker and text under its editor.
std::vector<MeshRenderer*> decorationRenderers(Scene& scene) {
  std::vector<MeshRenderer*> renderers;
  std::vector<const SceneObject*> editors;
  for (const char* name : {"FrameManager", "StickerManager", "TextManager"})
    if (const SceneObject* editor = scene.find(name)) editors.push_back(editor);
  scene.forEachObject([&](SceneObject& o) {
    auto* renderer = o.getComponent<MeshRenderer>();
    if (!renderer || !renderer->enabled()) return;
    for (const SceneObject* editor : editors)
      if (&o == editor || o.isDescendantOf(*editor)) renderers.push_back(renderer);
  });
  return renderers;
}

// Seconds per frame of `frames` frames.
Clocks timed(benchsupport::FinishedFrame& frame, int frames) {
  const Clocks start = Clocks::now();
  for (int i = 0; i < frames; ++i) frame.run();
  const Clocks end = Clocks::now();
  return {(end.real - start.real) / frames, (end.cpu - start.cpu) / frames};
}

// Decorated frames over empty ones (the decorations' renderers switched off), taken in turns,
// so that the load of the shared machine weighs on both alike.
Clocks decoratedOverEmpty(benchsupport::FinishedFrame& frame, Scene& scene) {
  constexpr int kTurns = 10, kFramesPerTurn = 5;
  const std::vector<MeshRenderer*> decorations = decorationRenderers(scene);
  Clocks decorated{0, 0}, empty{0, 0};
  for (int turn = 0; turn < kTurns; ++turn) {
    for (bool shown : {false, true}) {
      for (MeshRenderer* renderer : decorations) renderer->setEnabled(shown);
      // The switch is a change: its frame and the next draw everything, the second
      // keeping the still layer; the timed frames are the still screen's redraws.
      for (int settle = 0; settle < 2; ++settle) frame.run();
      Clocks each = timed(frame, kFramesPerTurn);
      Clocks& sum = shown ? decorated : empty;
      sum = {sum.real + each.real, sum.cpu + each.cpu};
    }
  }
  return {decorated.real / empty.real, decorated.cpu / empty.cpu};
}

void BM_DecorateFrame(benchmark::State& state, bool decorated) {
  auto host = openStickerEditor(state);
  if (!host) return;
  Scene& scene = host->engine().scene();
  if (decorated && !decorate(scene)) {
    state.SkipWithError("the editors did not make the decorations");
    return;
  }
  host->engine().renderer()->setAlwaysRedraw(true);
  benchsupport::FinishedFrame frame(*host);
  for (int i = 0; i < 10; ++i) frame.run();
  for (auto _ : state) frame.run();
  if (!decorated) return;
  const Clocks ratio = decoratedOverEmpty(frame, scene);
  state.counters["vs_empty"] = ratio.real;
  state.counters["vs_empty_cpu"] = ratio.cpu;
}

// The content version of every mesh the scene draws, by mesh (kept alive, so no other
// mesh takes its address).
using MeshVersions = std::map<const Mesh*, std::pair<std::shared_ptr<Mesh>, std::uint64_t>>;

MeshVersions meshVersions(Scene& scene) {
  MeshVersions versions;
  scene.forEachObject([&](SceneObject& o) {
    auto* renderer = o.getComponent<MeshRenderer>();
    if (auto mesh = renderer ? renderer->mesh() : nullptr)
      versions[mesh.get()] = {mesh, mesh->version()};
  });
  return versions;
}

int meshesChangedSince(const MeshVersions& before, Scene& scene) {
  int changed = 0;
  for (const auto& [mesh, now] : meshVersions(scene)) {
    auto was = before.find(mesh);
    if (was == before.end() || was->second.second != now.second) ++changed;
  }
  return changed;
}

// One gesture: a press, kMoves moves along a closed path, the release; so the sticker ends
// each gesture where it began, and the drags can go on for any number of frames.
constexpr int kMoves = 58;
constexpr int kGestureFrames = kMoves + 2;

struct Gesture {
  glm::vec2 pressAt;  // the body's centre or the handle
  glm::vec2 centre;   // the sticker's centre on screen
  bool byHandle;

  // Where the pointer is at `t` (0 to 1) of the gesture.
  glm::vec2 pointerAt(float t) const {
    const float turn = 2 * std::numbers::pi_v<float> * t;
    if (!byHandle)  // the body along a figure of eight
      return pressAt + glm::vec2(150 * std::sin(turn), 100 * std::sin(2 * turn));
    // The handle swung through +-60 degrees about the centre, pulled out and in by 30%.
    glm::vec2 arm = pressAt - centre;
    const float swing = std::numbers::pi_v<float> / 3 * std::sin(turn);
    const float stretch = 1 + 0.3f * std::sin(2 * turn);
    glm::vec2 turned{arm.x * std::cos(swing) - arm.y * std::sin(swing),
                     arm.x * std::sin(swing) + arm.y * std::cos(swing)};
    return centre + turned * stretch;
  }
};

void BM_StickerDrag(benchmark::State& state) {
  auto host = openStickerEditor(state);
  if (!host) return;
  Scene& scene = host->engine().scene();
  if (!decorate(scene)) {
    state.SkipWithError("the editors did not make the decorations");
    return;
  }
  host->engine().renderer()->setAlwaysRedraw(true);
  benchsupport::FinishedFrame frame(*host);
  for (int i = 0; i < 10; ++i) frame.run();

  StickerItemController& sticker =
      *componentOf<StickerManager>(scene, "StickerManager")->items().back();
  const Camera& camera = *Camera::main(scene);
  auto onScreen = [&](const SceneObject& o) {
    return glm::vec2(camera.worldToScreenPoint(o.transform().position()));
  };
  const glm::vec2 centre = onScreen(sticker.sceneObject());
  const Gesture gestures[2] = {
      {centre, centre, false},
      {onScreen(*sticker.sceneObject().findChild("RotateScaleBtn")), centre, true}};
  Input& input = host->engine().input();
  const Transform& placement = sticker.transform();
  const glm::vec3 startPosition = placement.position();
  const glm::quat startRotation = placement.rotation();
  bool moved = false, turned = false;
  const MeshVersions before = meshVersions(scene);
  std::int64_t n = 0;
  for (auto _ : state) {
    const Gesture& gesture = gestures[(n / kGestureFrames) % 2];
    const int step = static_cast<int>(n % kGestureFrames);
    if (step == 0) {
      input.pointerMoved(gesture.pressAt);
      input.pointerPressed(gesture.pressAt);
    } else if (step <= kMoves) {
      input.pointerMoved(gesture.pointerAt(static_cast<float>(step) / kMoves));
    } else {
      input.pointerReleased(gesture.pressAt);
    }
    frame.run();
    moved = moved || placement.position() != startPosition;
    turned = turned || placement.rotation() != startRotation;
    ++n;
  }
  // A press that missed the sticker would measure still frames.
  if (!moved || !turned) state.SkipWithError("the drags did not move and turn the sticker");
  state.counters["meshes_rebuilt"] = meshesChangedSince(before, scene);
}

BENCHMARK_CAPTURE(BM_DecorateFrame, empty, false)->MinTime(2)->Apply(benchsupport::frameTiming);
BENCHMARK_CAPTURE(BM_DecorateFrame, decorated, true)->MinTime(2)->Apply(benchsupport::frameTiming);
// Both gestures twice.
BENCHMARK(BM_StickerDrag)->Iterations(4 * kGestureFrames)->Apply(benchsupport::frameTiming);

}  // namespace
}  // namespace zindelo

BENCHMARK_MAIN();
