#pragma once
// The engine puts the platform services together and owns the order of a
// frame: the current scene, frame time, routines, assets and every service,
// and the one function that runs a frame. Components see only its context.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/AssetLibrary.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Clock.h"
#include "platform/core/EngineContext.h"
#include "platform/core/FrameTime.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/io/AppPaths.h"
#include "platform/native/ApplicationService.h"
#include "platform/native/RuntimePlatform.h"

namespace zindelo {

class ArTrackerService;
class DeviceCameraService;
class Input;
class NativeBridge;
class Renderer;
class Scene;
class TweenRunner;

struct EngineSettings {
  AppPaths paths;
  glm::ivec2 screenSize{1080, 1920};
  // What the application service reports: a split package runs as on Android.
  RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
  KioskSettings kiosk;
};

class Engine {
 public:
  Engine(std::unique_ptr<Clock> clock, EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame; the host hands over input before and presents after.
  void runFrame();

  EngineContext& context() { return context_; }
  Scene& scene() { return *scene_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  AssetLibrary& assets() { return assets_; }
  AppPaths& paths() { return paths_; }
  // A host on the simulated clock waits for it before each frame.
  BackgroundWork& backgroundWork() { return background_; }
  ImmediateGui& gui() { return gui_; }
  const FrameTime& time() const { return time_; }
  // Always there: the engine adds both itself.
  Input& input() { return *context_.service<Input>(); }
  TweenRunner& tweens() { return *context_.service<TweenRunner>(); }

  // Present only where the host has a GL context; without one nothing is drawn.
  Renderer* renderer() { return context_.service<Renderer>(); }
  void attachRenderer(std::unique_ptr<Renderer> renderer);
  // The camera devices; absent until the host attaches them. On a simulated clock their video
  // files follow the frame clock.
  DeviceCameraService* deviceCamera() { return context_.service<DeviceCameraService>(); }
  void attachDeviceCamera(std::unique_ptr<DeviceCameraService> camera);
  // The AR image-target tracker; attached after the camera, so it reads this frame's pictures.
  void attachArTracker(std::unique_ptr<ArTrackerService> tracker);
  // The native classes; their replies reach the current scene in the input phase of each frame.
  void attachNativeBridge(std::unique_ptr<NativeBridge> bridge);

  // Hands a platform service to the engine: it outlives every scene, components
  // find it through the context, and `work` runs in `phase` of every frame. A
  // service of the same type is replaced (the old one goes, with its work).
  template <class T>
  T& addService(std::unique_ptr<T> service, FramePhase phase = FramePhase::None,
                std::type_identity_t<std::function<void(T&)>> work = {});

  glm::ivec2 screenSize() const { return context_.screenSize(); }
  void setScreenSize(glm::ivec2 size);

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class SceneManager;

  struct ServiceSlot {
    Services::Key type;
    std::shared_ptr<void> service;
    FramePhase phase;
    std::function<void()> work;
  };

  void placeService(ServiceSlot slot);
  void runPhase(FramePhase phase);
  // Tears the current scene down and makes the given one current and live;
  // only at the scene-change phase, so no scene goes while its hooks run.
  void replaceScene(std::unique_ptr<Scene> scene);

  std::unique_ptr<Clock> clock_;
  AppPaths paths_;
  // Outlives the scene, whose components may wait for their work as they go.
  BackgroundWork background_;
  FrameTime time_;
  bool quitRequested_ = false;
  // Declared before the scene: routines, assets and services outlive the components using them.
  RoutineScheduler routines_{time_};
  AssetLibrary assets_;
  EngineContext context_{time_, assets_, routines_};
  std::vector<ServiceSlot> services_;
  SceneManager scenes_{*this};
  ImmediateGui gui_{paths_.assetsRoot()};
  std::unique_ptr<Scene> scene_;
};

template <class T>
T& Engine::addService(std::unique_ptr<T> service, FramePhase phase,
                      std::type_identity_t<std::function<void(T&)>> work) {
  T& placed = *service;
  std::function<void()> bound;
  if (work) bound = [&placed, work = std::move(work)] { work(placed); };
  placeService(
      {Services::keyOf<T>(), std::shared_ptr<void>(std::move(service)), phase, std::move(bound)});
  context_.services_.provide<T>(&placed);
  return placed;
}

}  // namespace zindelo
