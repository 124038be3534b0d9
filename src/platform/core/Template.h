#pragma once
// A template: a dormant tree of scene objects loaded from
// assets/templates/NAME.json; scenes instantiate copies of it.

#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

class Template : public Asset {
 public:
  Template(std::string name, std::unique_ptr<SceneObject> root)
      : Asset(std::move(name)), root_(std::move(root)) {}
  const SceneObject& root() const { return *root_; }
  SceneObject& root() { return *root_; }

 private:
  std::unique_ptr<SceneObject> root_;
};

}  // namespace zindelo
