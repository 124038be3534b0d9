#pragma once
// Shows a picture file on a scene object: the stepped routine both gallery
// sample screens run after a pick or a save. The file is read off the main
// thread and decoded here; the object's own material gets it as its main
// texture, or no texture when the file gives no picture.

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

class PictureOnObject {
 public:
  static constexpr const char* kFailedToLoad = "Failed to load texture url:";

  // Start it with the owning component's startRoutine.
  static Routine LoadImage(std::string path, Ref<SceneObject> obj);
};

}  // namespace zindelo
