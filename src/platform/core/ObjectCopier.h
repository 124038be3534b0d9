#pragma once
// Deep copies of scene object trees through the registry: every registered
// field is copied, and references into the original tree are pointed at the
// matching part of the copy.

#include <memory>

namespace zindelo {

class SceneObject;

class ObjectCopier {
 public:
  static std::unique_ptr<SceneObject> copy(const SceneObject& original);
};

}  // namespace zindelo
