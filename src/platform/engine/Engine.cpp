#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/ar/ArTrackerService.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/engine/EngineApplication.h"
#include "platform/input/Input.h"
#include "platform/native/NativeBridge.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiOverlay.h"

namespace zindelo {

Engine::Engine(std::unique_ptr<Clock> clock, EngineSettings settings)
    : clock_(std::move(clock)),
      paths_(std::move(settings.paths)),
      assets_(paths_.assetsRoot(), paths_.resourceRoots(), paths_.addedResourceRoots()),
      scene_(std::make_unique<Scene>("", context_)) {
  context_.screenSize_ = settings.screenSize;
  // Components ask for scene changes; the manager itself belongs to the engine.
  context_.services_.provide<SceneManager>(&scenes_);
  // The app's folders (the persistent data folder, for one); the engine keeps them.
  context_.services_.provide<AppPaths>(&paths_);
  context_.services_.provide<BackgroundWork>(&background_);
  auto application = std::make_unique<EngineApplication>(*this, settings.platform);
  application->setKiosk(settings.kiosk);
  addService<ApplicationService>(std::move(application));
  addService(std::make_unique<Input>(), FramePhase::Input,
             [](Input& input) { input.beginFrame(); });
  addService(std::make_unique<TweenRunner>(time_), FramePhase::Tweens,
             [](TweenRunner& tweens) { tweens.advance(); });
  scene_->awaken();
}

// The scene goes before the services and the GL objects its assets hold. It
// is unloaded while still current, so its teardown hooks can reach it; then
// the services go, the last added first.
Engine::~Engine() {
  scene_->unload();
  scene_.reset();
  while (!services_.empty()) services_.pop_back();
}

void Engine::setScreenSize(glm::ivec2 size) {
  if (size == context_.screenSize_) return;
  context_.screenSize_ = size;
  if (Renderer* r = renderer()) r->setScreenSize(size);
  context_.screenResized_.raise(size);
}

void Engine::attachRenderer(std::unique_ptr<Renderer> renderer) {
  if (!renderer) return;
  renderer->setScreenSize(screenSize());
  // The overlay's GL objects live and die with the renderer.
  renderer->addOverlay(std::make_unique<UiOverlay>());
  addService(std::move(renderer), FramePhase::Render,
             [this](Renderer& r) { r.renderFrame(*scene_, static_cast<float>(time_.time)); });
}

void Engine::attachDeviceCamera(std::unique_ptr<DeviceCameraService> camera) {
  if (!camera) return;
  camera->followFrameClock(clock_->simulated());
  addService(std::move(camera), FramePhase::Input, [this](DeviceCameraService& cameras) {
    cameras.uploadPendingFrames(time_, renderer() != nullptr);
  });
}

void Engine::attachArTracker(std::unique_ptr<ArTrackerService> tracker) {
  if (!tracker) return;
  addService(std::move(tracker), FramePhase::Input,
             [this](ArTrackerService& ar) { ar.runFrame(deviceCamera()); });
}

void Engine::attachNativeBridge(std::unique_ptr<NativeBridge> bridge) {
  if (!bridge) return;
  addService(std::move(bridge), FramePhase::Input,
             [this](NativeBridge& native) { native.deliverReplies(*scene_); });
}

void Engine::placeService(ServiceSlot slot) {
  auto same = std::find_if(services_.begin(), services_.end(),
                           [&](const ServiceSlot& s) { return s.type == slot.type; });
  if (same != services_.end()) {
    *same = std::move(slot);
  } else {
    services_.push_back(std::move(slot));
  }
}

void Engine::runPhase(FramePhase phase) {
  for (auto& slot : services_) {
    if (slot.phase == phase && slot.work) slot.work();
  }
}

void Engine::replaceScene(std::unique_ptr<Scene> scene) {
  // The old scene's disable and destroyed hooks run first, while it is still current.
  scene_->unload();
  scene_ = std::move(scene);
  scene_->awaken();
}

void Engine::runFrame() {
  double delta = clock_->nextFrameDelta();
  time_.frame += 1;
  time_.deltaTime = delta;
  time_.time += delta;

  // 1. The input the host fed since the last frame becomes this frame's;
  //    what devices delivered (camera frames) goes where the scene sees it.
  runPhase(FramePhase::Input);
  // 2. A scene change asked for in the last frame happens.
  scenes_.applyPendingChange();
  // 3. Start hooks of components that have not started.
  scene_->runStarts();
  // 4. Frame ticks, in scene order.
  scene_->runTicks();
  // 5. Routines waiting for the next frame, seconds or a condition resume.
  routines_.resumeFrameWaits();
  // 6. Tweens advance; completion callbacks run here.
  runPhase(FramePhase::Tweens);
  // 7. Cameras render by depth, then the UI canvas on top.
  runPhase(FramePhase::Render);
  // 8. Immediate-mode GUI passes.
  gui_.beginFrame(input(), screenSize(), time_);
  scene_->runGui();
  gui_.endFrame(renderer());
  // 9. Routines waiting for the end of the frame resume.
  routines_.resumeEndOfFrame();
  // 10. Destroyed objects are removed.
  scene_->removeDestroyed();
  // 11. The host presents.
}

}  // namespace zindelo
