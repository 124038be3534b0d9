#pragma once
// Sample screen of the gallery bridge: captures the screen with or without the
// UI, whole or as the rectangle typed into four fields, and shows each saved
// capture on `renderObj`.

#include <optional>
#include <string>

#include "output/ImagePickAndSave.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {

class ScreenCaptureDemo : public Component {
  ZINDELO_COMPONENT(ScreenCaptureDemo);

 public:
  void SaveBtnClicked();
  void onSaveCompleted(std::string path);
  void LoadScene(std::string sceneName);
  Routine LoadImage(std::string path, Ref<SceneObject> obj);

  Ref<ImagePickAndSave> imagectr;
  Ref<SceneObject> renderObj;
  Ref<UiToggle> isIncludeUIToggle;
  Ref<UiToggle> isFullToggle;
  Ref<Camera> captureCamera;
  Ref<UiInputField> inputX;
  Ref<UiInputField> inputY;
  Ref<UiInputField> inputW;
  Ref<UiInputField> inputH;

 protected:
  void start() override;

 private:
  // The four fields as whole numbers; none, after one error line, when a field holds anything else.
  std::optional<Rect> typedRect() const;
};

}  // namespace zindelo
