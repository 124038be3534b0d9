#pragma once
// Opening a scene by name, as components ask for it (menus, sample screens):
// the change happens at the start of the next frame and replaces the current
// scene; a name that cannot be opened logs an error and the scene stays. The
// engine's scene manager serves it as context().service<SceneLoader>().

#include <string>

namespace zindelo {

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void load(const std::string& name) = 0;
};

}  // namespace zindelo
