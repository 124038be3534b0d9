#pragma once
// The inspector: the engine's state as JSON (the script step "dump").

#include "platform/core/Json.h"

namespace zindelo {

class Component;
class Engine;
class SceneObject;

class Inspector {
 public:
  static Json dump(Engine& engine);
  static Json describe(const SceneObject& object);
  static Json describe(const Component& component);
};

}  // namespace zindelo
