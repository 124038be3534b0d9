#pragma once
// Sample screen of the gallery bridge: saves one of two sample pictures into
// the album "ImageSaveAndPick".

#include <memory>
#include <string>

#include "output/ImagePickAndSave.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Texture.h"

namespace zindelo {

class SaveImageToGallery : public Component {
  ZINDELO_COMPONENT(SaveImageToGallery);

 public:
  static constexpr const char* kAlbum = "ImageSaveAndPick";

  void clickTexture1();
  void clickTexture2();
  void LoadScene(std::string sceneName);

  Ref<ImagePickAndSave> imageCtr;
  std::shared_ptr<Texture> sampleTex1;
  std::shared_ptr<Texture> sampleTex2;
};

}  // namespace zindelo
