#pragma once
// Opens scenes by name: assets/scenes/NAME.json, or a scene built in code.
// The change happens at the start of the next frame and replaces the current
// scene; a name that cannot be opened logs an error and the scene stays.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/SceneLoader.h"

namespace zindelo {

class Engine;
class Scene;

class SceneManager : public SceneLoader {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Scenes made in code (tests, the built-in demo) take precedence over files.
  void addBuiltIn(const std::string& name, Builder build);
  void load(const std::string& name) override;
  // Whether `load(name)` would find the scene (built in, or a file of that name).
  bool exists(const std::string& name) const;
  bool changePending() const { return pending_.has_value(); }
  // The scene the engine runs; while one is torn down, still that one.
  Scene& current();

  // Frame phase: makes the change asked for during the previous frame.
  void applyPendingChange();

 private:
  std::unique_ptr<Scene> open(const std::string& name);
  std::optional<std::filesystem::path> sceneFile(const std::string& name) const;

  Engine& engine_;
  std::optional<std::string> pending_;
  std::map<std::string, Builder> builtIns_;
};

}  // namespace zindelo
