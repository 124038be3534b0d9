/*
 * Connects two buttons to the gallery bridge, each saving its own sample texture under a fixed
 * file name, and lets the scene be changed by name. Without a bridge a click does nothing.
 */
#include "output/SaveImageToGallery.h"

#include "platform/core/EngineContext.h"
#include "platform/native/ApplicationService.h"

namespace zindelo {

ZINDELO_REGISTER(SaveImageToGallery) {
  using S = SaveImageToGallery;
  r.field("imageCtr", &S::imageCtr)
      .field("sampleTex1", &S::sampleTex1)
      .field("sampleTex2", &S::sampleTex2)
      .operation("clickTexture1", &S::clickTexture1)
      .operation("clickTexture2", &S::clickTexture2)
      .operation("LoadScene", &S::LoadScene);
}

void SaveImageToGallery::clickTexture1() {
  if (imageCtr) imageCtr->SaveToGallery(sampleTex1, kAlbum, "sample1.png");
}

void SaveImageToGallery::clickTexture2() {
  if (imageCtr) imageCtr->SaveToGallery(sampleTex2, kAlbum, "sample2.png");
}

void SaveImageToGallery::LoadScene(std::string sceneName) {
  // Looked up at each call; without the service the scene request is dropped.
  if (auto* application = context().service<ApplicationService>())
    application->loadScene(sceneName);
}

}  // namespace zindelo
