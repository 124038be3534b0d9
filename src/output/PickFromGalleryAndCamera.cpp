/*
 * Passes two kinds of picture request to the bridge and shows the reply on the object belonging to
 * the latest one. The request is remembered in renderMode, the path comes back through
 * PickCompleted, and a routine then loads the picture.
 */
#include "output/PickFromGalleryAndCamera.h"

#include <utility>

#include "output/PictureOnObject.h"
#include "platform/core/EngineContext.h"
#include "platform/native/ApplicationService.h"

namespace zindelo {

ZINDELO_REGISTER(PickFromGalleryAndCamera) {
  using S = PickFromGalleryAndCamera;
  r.field("imageCtr", &S::imageCtr)
      .field("CubeRenderObj", &S::CubeRenderObj)
      .field("sphereRenderObj", &S::sphereRenderObj)
      .operation("GalleryLoad", &S::GalleryLoad)
      .operation("CameraLoad", &S::CameraLoad)
      .operation("OnPickCompleted", &S::OnPickCompleted)
      .operation("LoadScene", &S::LoadScene)
      .operation("LoadImage", &S::LoadImage);
}

void PickFromGalleryAndCamera::start() {
  ImagePickAndSave::PickCompleted.add(this, &PickFromGalleryAndCamera::OnPickCompleted);
}

void PickFromGalleryAndCamera::GalleryLoad() {
  // Set before the call, so that a reply raised from inside Browse would already find its target.
  renderMode = kGallery;
  if (imageCtr) imageCtr->Browse();
}

void PickFromGalleryAndCamera::CameraLoad() {
  renderMode = kCamera;
  if (imageCtr) imageCtr->OpenCamera();
}

void PickFromGalleryAndCamera::OnPickCompleted(std::string path) {
  // The mode is kept after a reply, so a further path without a new request goes to the same
  // object. kNoRequest matches neither branch.
  if (renderMode == kCamera)
    startRoutine(LoadImage(std::move(path), CubeRenderObj));
  else if (renderMode == kGallery)
    startRoutine(LoadImage(std::move(path), sphereRenderObj));
}

void PickFromGalleryAndCamera::LoadScene(std::string sceneName) {
  if (auto* application = context().service<ApplicationService>())
    application->loadScene(sceneName);
}

Routine PickFromGalleryAndCamera::LoadImage(std::string path, Ref<SceneObject> obj) {
  return PictureOnObject::LoadImage(std::move(path), std::move(obj));
}

}  // namespace zindelo
