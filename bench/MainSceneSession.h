#pragma once
// What the main-scene benches share: the real main scene opened on a headless
// host with the test camera's feed, and a frame that ends when the finished
// screen can be read (one pixel is read, no conversion), so the rasteriser's
// work is inside the measured time.

#include <memory>

#include <benchmark/benchmark.h>

#include "camera/WebCameraController.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/InputSteps.h"
#include "platform/native/DesktopPermissionService.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace zindelo::benchsupport {

// What the main scene looks for on start: the test camera's feed and the desktop's permissions.
inline void attachMainSceneServices(Engine& engine) {
  engine.attachDeviceCamera(std::make_unique<TestCameraService>());
  engine.addService<PermissionService>(std::make_unique<DesktopPermissionService>());
}

// The main scene with the feed open, the wall on screen or, with `preview`, the plane at
// `tapped` (fractions of the screen) tapped and grown over the whole view; null when the feed
// did not open.
inline WebCameraController* openMainScene(HeadlessHost& host, bool preview,
                                          glm::vec2 tapped = {0.75f, 0.75f}) {
  Engine& engine = host.engine();
  attachMainSceneServices(engine);
  engine.scenes().load("main");
  ScriptRunner runner(
      engine, [&host] { host.runFrame(); }, host.frameStep());
  runner.runFrames(30);
  if (preview) {
    glm::vec2 screen = engine.screenSize();
    tapAt(runner, screen * tapped);
    runner.runFrames(90);  // the tween to the full view is over
  }
  SceneObject* webCamera = engine.scene().find("WebCamera");
  auto* controller = webCamera ? webCamera->getComponent<WebCameraController>() : nullptr;
  return controller && controller->cameraTexture ? controller : nullptr;
}

// A headless host with GL at the booth's 1080 x 1920; null (and the benchmark skipped) without
// a GL context.
inline std::unique_ptr<HeadlessHost> portraitHost(benchmark::State& state,
                                                  HostSettings settings = {}) {
  settings.engine.screenSize = {1080, 1920};
  auto host = std::make_unique<HeadlessHost>(std::move(settings));
  if (!host->rendering()) {
    state.SkipWithError("no GL context");
    return nullptr;
  }
  return host;
}

// Runs a frame and waits until its screen is finished.
class FinishedFrame {
 public:
  explicit FinishedFrame(HeadlessHost& host) : host_(host) {}
  void run() {
    host_.runFrame();
    host_.engine().renderer()->readPixels({0, 0, 1, 1}, probe_);
  }

 private:
  HeadlessHost& host_;
  Texture probe_{1, 1, TextureFormat::RGBA32, "probe"};
};

// Frames are timed in milliseconds of real time, beside the whole process's CPU time (the
// rasteriser's threads included: steadier than the real time on a busy machine).
inline void frameTiming(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

}  // namespace zindelo::benchsupport
