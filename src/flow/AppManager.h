#pragma once
// The spine of the photo flow: the screen mode, the panels and buttons of
// every mode, the filter wall (paging, the live feed on the planes, the tap
// that opens the preview) and the capture that freezes the photo. Every
// handler sets its new mode at once; the tweens it starts are not awaited.

#include <memory>
#include <string>
#include <vector>

#include "common/TamsoEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class FrameController;
class Material;
class PhotoController;
class StickerManager;
class TextManager;
class Texture;
class TipWindowController;
class UiLabel;
class UiToggle;
class WebCameraController;

class AppManager : public Component {
  ZINDELO_COMPONENT(AppManager);

 public:
  // The running controller; reads as absent once its scene is gone.
  static Ref<AppManager> instance;

  // Whether the pointer is over a UI element, so a press there is not also
  // taken as a press on the scene behind it.
  static bool IsMouseOverUI() { return IsPointerOverUIObject(); }

  TAMSO::PAGEMODE pageMode() const { return m_PageMode; }
  // The photo/video switch: on shows the photo side.
  const Ref<UiToggle>& mediaToggle() const { return toggleobj; }
  // The frozen photo; absent until the first capture.
  const std::shared_ptr<Texture>& frozenPhoto() const { return mPhotoTex; }

  void StickerBtnClicked();
  void FrameBtnClicked();
  void TextBtnClicked();
  void BackBtnClicked();
  void ApplyBtnClicked();
  void CancelBtnClicked();
  void showMediaItem();
  void setCameraActive();
  void mediaClassToggleChange(bool vlaue);
  void StartRecordingEvent();
  void OnStopRecordingEvent();
  void NextBtnClicked();
  void PreBtnClicked();
  void changeCameraMode(TAMSO::CameraMode mode);
  void setMainPlayBtnClicked();
  // True, with one line, when the camera has stopped and a photo would only take its stale last
  // picture; the camera-stopped sign is on screen meanwhile.
  bool refusesPhoto() const;

 protected:
  void start() override;
  void tick() override;

 private:
  static bool IsPointerOverUIObject();
  void showMainItem(TAMSO::PoivtMode mode);
  void hideMediaItem();
  Routine setCameraFreeze();
  void getTextureFromCaptrue(std::shared_ptr<Texture> tex);

  void tapOnPlane();
  void feedPlanes();
  void showPage();
  void enterPreview(TAMSO::PoivtMode corner);
  void completeCapture();
  void returnToDecorateMenu(const Ref<SceneObject>& editorPanel);

  // Tweens of the panels and buttons; an unset one is skipped.
  void slidePanel(const Ref<SceneObject>& panel, bool in);
  void scaleButton(const Ref<SceneObject>& button, float to, float seconds);
  // The filter-menu side needs its panels and buttons: one line for each missing.
  void reportMissingReferences() const;

  std::vector<std::shared_ptr<Material>> effectMatArr;
  std::vector<Ref<SceneObject>> planeObjArr;
  Ref<WebCameraController> e_webCameraTex;
  Ref<SceneObject> e_PlayVideoItemBtnUGUI;
  Ref<SceneObject> e_PlayPhotoItemBtnUGUI;
  Ref<SceneObject> e_PlayVideoPauseItemBtnUGUI;
  Ref<SceneObject> m_PageModePanlObjUGUI;
  Ref<SceneObject> e_mediaMainPanlObjUGUI;
  Ref<SceneObject> e_decoratePanlObjUGUI;
  Ref<SceneObject> e_stikcerScrowViewPanlObjUGUI;
  Ref<SceneObject> e_frameScrowViewPanlObjUGUI;
  Ref<SceneObject> e_textPanlObjUGUI;
  Ref<SceneObject> e_BackBtnObjUGUI;
  Ref<SceneObject> e_ShareBtnObjUGUI;
  Ref<SceneObject> e_ReverseCameraBtnObjUGUI;
  Ref<UiToggle> toggleobj;
  TAMSO::PAGEMODE m_PageMode = TAMSO::PAGEMODE::FLITER_MENU;
  int selectPageIndex = 0;
  int m_PrePageNum = 4;
  Ref<UiLabel> e_PageNoLabel;
  Ref<StickerManager> m_stickerController;
  Ref<FrameController> m_frameController;
  Ref<TextManager> m_textController;
  Ref<TipWindowController> e_tipWindowCtr;
  Ref<SceneObject> e_PhotoMaskTex;
  std::shared_ptr<Texture> mPhotoTex;
  Ref<PhotoController> e_photoController;
  bool isTakePhotoEnd = false;
};

}  // namespace zindelo
