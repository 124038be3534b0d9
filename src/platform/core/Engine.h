#pragma once
// The engine runtime: the current scene, frame time, routines, tweens and
// assets, and the one function that holds the order of a frame.

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/AssetLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameTime.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "platform/io/AppPaths.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenRunner.h"

namespace zindelo {

class DeviceCameraService;
class Scene;

struct EngineSettings {
  AppPaths paths;
  glm::ivec2 screenSize{1080, 1920};
};

class Engine {
 public:
  Engine(std::unique_ptr<Clock> clock, EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame; the host hands over input before and presents after.
  void runFrame();

  Scene& scene() { return *scene_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  TweenRunner& tweens() { return tweens_; }
  AssetLibrary& assets() { return assets_; }
  AppPaths& paths() { return paths_; }
  Input& input() { return input_; }
  ImmediateGui& gui() { return gui_; }
  // Present only where the host has a GL context; without one nothing is drawn.
  Renderer* renderer() { return renderer_.get(); }
  void attachRenderer(std::unique_ptr<Renderer> renderer);
  // The camera devices; absent until the host attaches them.
  DeviceCameraService* deviceCamera() { return deviceCamera_.get(); }
  void attachDeviceCamera(std::unique_ptr<DeviceCameraService> camera);
  const FrameTime& time() const { return time_; }

  glm::ivec2 screenSize() const { return screenSize_; }
  void setScreenSize(glm::ivec2 size);

  // Tears the current scene down and makes the given one current and live.
  void replaceScene(std::unique_ptr<Scene> scene);

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::unique_ptr<Clock> clock_;
  AppPaths paths_;
  FrameTime time_;
  Input input_;
  glm::ivec2 screenSize_;
  bool quitRequested_ = false;
  // Declared before the scene: routines and assets outlive the components using them.
  RoutineScheduler routines_{time_};
  TweenRunner tweens_{time_};
  AssetLibrary assets_;
  SceneManager scenes_{*this};
  ImmediateGui gui_{paths_.assetsRoot()};
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DeviceCameraService> deviceCamera_;  // outlives the feeds the scene holds
  std::unique_ptr<Scene> scene_;
};

}  // namespace zindelo
