/*
 * Turns a requested scene name into the running scene in two steps. A request only notes the name.
 * The engine's scene-change step then builds the new scene in full and swaps it in only on
 * success, so a failed open leaves the current scene running.
 */
#include "platform/engine/SceneManager.h"

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePath.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/engine/Engine.h"

namespace zindelo {

void SceneManager::addBuiltIn(const std::string& name, Builder build) {
  builtIns_[name] = std::move(build);
}

void SceneManager::load(const std::string& name) {
  // A second request before the change overwrites the first.
  pending_ = name;
}

Scene& SceneManager::current() {
  return engine_.scene();
}

bool SceneManager::exists(const std::string& name) const {
  return builtIns_.contains(name) || sceneFile(name).has_value();
}

std::optional<std::filesystem::path> SceneManager::sceneFile(const std::string& name) const {
  // A scene name is a plain name: it never reaches outside the scenes folder.
  bool plainName = ResourcePath::isValidName(name) && name.find('/') == std::string::npos;
  if (!plainName) return std::nullopt;
  return engine_.assets().resolve("scenes/" + name, ".json");
}

void SceneManager::applyPendingChange() {
  if (!pending_) return;
  // The request is cleared before opening, so a name that fails is not tried again each frame, and
  // a request made while the scenes change stays pending for the next frame.
  std::string name = std::exchange(pending_, std::nullopt).value();
  if (auto scene = open(name)) engine_.replaceScene(std::move(scene));
}

std::unique_ptr<Scene> SceneManager::open(const std::string& name) {
  auto scene = std::make_unique<Scene>(name, engine_.context());
  if (auto builtIn = builtIns_.find(name); builtIn != builtIns_.end()) {
    // The builder fills a scene that is not awake yet; Engine::replaceScene wakes it after
    // unloading the old one.
    builtIn->second(*scene);
    return scene;
  }
  auto file = sceneFile(name);
  if (!file) {
    Log::error("Scene " + quotedName(name) + " couldn't be loaded: there is no such scene");
    return nullptr;
  }
  SceneFileResult result = SceneFile::load(*file, engine_.assets());
  if (!result.ok()) {
    Log::error("Scene " + quotedName(name) + " couldn't be loaded:\n" + result.errorText());
    return nullptr;
  }
  for (auto& root : result.roots) scene->adopt(std::move(root));
  return scene;
}

}  // namespace zindelo
