#pragma once
// Sample screen of the gallery bridge: picks a picture from the gallery (shown
// on the sphere) or takes one with the camera (shown on the cube). A pick reply
// goes to the object of the last request; one before any request is ignored.

#include <string>

#include "output/ImagePickAndSave.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

class PickFromGalleryAndCamera : public Component {
  ZINDELO_COMPONENT(PickFromGalleryAndCamera);

 public:
  void GalleryLoad();
  void CameraLoad();
  void OnPickCompleted(std::string path);
  void LoadScene(std::string sceneName);
  Routine LoadImage(std::string path, Ref<SceneObject> obj);

  Ref<ImagePickAndSave> imageCtr;
  Ref<SceneObject> CubeRenderObj;
  Ref<SceneObject> sphereRenderObj;

 protected:
  void start() override;

 private:
  static constexpr int kNoRequest = 0;
  static constexpr int kGallery = 1;
  static constexpr int kCamera = 2;

  int renderMode = kNoRequest;
};

}  // namespace zindelo
