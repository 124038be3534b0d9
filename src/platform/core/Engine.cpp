#include "platform/core/Engine.h"

#include "platform/core/Scene.h"
#include "platform/devicecam/DeviceCameraService.h"

namespace zindelo {

Engine::Engine(std::unique_ptr<Clock> clock, EngineSettings settings)
    : clock_(std::move(clock)),
      paths_(std::move(settings.paths)),
      screenSize_(settings.screenSize),
      assets_(paths_.assetsRoot(), paths_.resourceRoots()),
      scene_(std::make_unique<Scene>("", *this)) {
  scene_->awaken();
}

// The scene goes before the renderer and the GL objects its assets hold. It is
// unloaded while still current, so its teardown hooks can reach it.
Engine::~Engine() {
  scene_->unload();
  scene_.reset();
}

void Engine::setScreenSize(glm::ivec2 size) {
  screenSize_ = size;
  if (renderer_) renderer_->setScreenSize(size);
}

void Engine::attachRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = std::move(renderer);
  if (renderer_) renderer_->setScreenSize(screenSize_);
}

void Engine::attachDeviceCamera(std::unique_ptr<DeviceCameraService> camera) {
  deviceCamera_ = std::move(camera);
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
  //    camera frames that arrived go into their feeds.
  input_.beginFrame();
  if (deviceCamera_) deviceCamera_->uploadPendingFrames(time_, renderer_ != nullptr);
  // 2. A scene change asked for in the last frame happens.
  scenes_.applyPendingChange();
  // 3. Start hooks of components that have not started.
  scene_->runStarts();
  // 4. Frame ticks, in scene order.
  scene_->runTicks();
  // 5. Routines waiting for the next frame, seconds or a condition resume.
  routines_.resumeFrameWaits();
  // 6. Tweens advance; completion callbacks run here.
  tweens_.advance();
  // 7. Cameras render by depth, then the UI canvas on top.
  if (renderer_) renderer_->renderFrame(*scene_, static_cast<float>(time_.time));
  // 8. Immediate-mode GUI passes.
  gui_.beginFrame(input_, screenSize_, time_);
  scene_->runGui();
  gui_.endFrame(renderer_.get());
  // 9. Routines waiting for the end of the frame resume.
  routines_.resumeEndOfFrame();
  // 10. Destroyed objects are removed.
  scene_->removeDestroyed();
  // 11. The host presents.
}

}  // namespace zindelo
