/*
 * Runs the photo flow as a state machine on m_PageMode: filter wall, preview of one filter,
 * decorate menu, then the sticker, frame or text editor. Each tick turns a press on the wall into
 * a preview and hands the camera picture to the planes; button handlers do the other transitions
 * by sliding panels, scaling buttons and setting the mode. A capture runs as a routine that waits
 * for the photo callback before it opens the decorate menu. The tweens are not awaited, so the
 * mode changes at once while panels are still moving.
 */
#include "flow/AppManager.h"

#include <string>

#include "camera/WebCameraController.h"
#include "decorate/StickerManager.h"
#include "decorate/TextManager.h"
#include "flow/ItemPlaneController.h"
#include "flow/TipWindowController.h"
#include "meshsprite/FrameController.h"
#include "output/PhotoController.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/input/Input.h"
#include "platform/native/PermissionService.h"
#include "platform/native/Permissions.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"

namespace zindelo {

using TAMSO::CameraMode;
using TAMSO::PAGEMODE;
using TAMSO::PoivtMode;

// Set by start(), so static callers get an absent reference before then and must test it.
Ref<AppManager> AppManager::instance;

// instance and IsMouseOverUI are static, so their property lambdas ignore the component they are
// given.
ZINDELO_REGISTER(AppManager) {
  r.field("effectMatArr", &AppManager::effectMatArr)
      .field("planeObjArr", &AppManager::planeObjArr)
      .field("e_webCameraTex", &AppManager::e_webCameraTex)
      .field("e_PlayVideoItemBtnUGUI", &AppManager::e_PlayVideoItemBtnUGUI)
      .field("e_PlayPhotoItemBtnUGUI", &AppManager::e_PlayPhotoItemBtnUGUI)
      .field("e_PlayVideoPauseItemBtnUGUI", &AppManager::e_PlayVideoPauseItemBtnUGUI)
      .field("m_PageModePanlObjUGUI", &AppManager::m_PageModePanlObjUGUI)
      .field("e_mediaMainPanlObjUGUI", &AppManager::e_mediaMainPanlObjUGUI)
      .field("e_decoratePanlObjUGUI", &AppManager::e_decoratePanlObjUGUI)
      .field("e_stikcerScrowViewPanlObjUGUI", &AppManager::e_stikcerScrowViewPanlObjUGUI)
      .field("e_frameScrowViewPanlObjUGUI", &AppManager::e_frameScrowViewPanlObjUGUI)
      .field("e_textPanlObjUGUI", &AppManager::e_textPanlObjUGUI)
      .field("e_BackBtnObjUGUI", &AppManager::e_BackBtnObjUGUI)
      .field("e_ShareBtnObjUGUI", &AppManager::e_ShareBtnObjUGUI)
      .field("e_ReverseCameraBtnObjUGUI", &AppManager::e_ReverseCameraBtnObjUGUI)
      .field("toggleobj", &AppManager::toggleobj)
      .field("m_PageMode", &AppManager::m_PageMode)
      .field("selectPageIndex", &AppManager::selectPageIndex)
      .field("m_PrePageNum", &AppManager::m_PrePageNum)
      .field("e_PageNoLabel", &AppManager::e_PageNoLabel)
      .field("m_stickerController", &AppManager::m_stickerController)
      .field("m_frameController", &AppManager::m_frameController)
      .field("m_textController", &AppManager::m_textController)
      .field("e_tipWindowCtr", &AppManager::e_tipWindowCtr)
      .field("e_PhotoMaskTex", &AppManager::e_PhotoMaskTex)
      .field("mPhotoTex", &AppManager::mPhotoTex)
      .field("e_photoController", &AppManager::e_photoController)
      .field("isTakePhotoEnd", &AppManager::isTakePhotoEnd)
      .property("instance", [](const AppManager&) { return AppManager::instance; })
      .property("IsMouseOverUI", [](const AppManager&) { return AppManager::IsMouseOverUI(); })
      .operation("StickerBtnClicked", &AppManager::StickerBtnClicked)
      .operation("FrameBtnClicked", &AppManager::FrameBtnClicked)
      .operation("TextBtnClicked", &AppManager::TextBtnClicked)
      .operation("BackBtnClicked", &AppManager::BackBtnClicked)
      .operation("ApplyBtnClicked", &AppManager::ApplyBtnClicked)
      .operation("CancelBtnClicked", &AppManager::CancelBtnClicked)
      .operation("showMediaItem", &AppManager::showMediaItem)
      .operation("setCameraActive", &AppManager::setCameraActive)
      .operation("mediaClassToggleChange", &AppManager::mediaClassToggleChange)
      .operation("StartRecordingEvent", &AppManager::StartRecordingEvent)
      .operation("OnStopRecordingEvent", &AppManager::OnStopRecordingEvent)
      .operation("NextBtnClicked", &AppManager::NextBtnClicked)
      .operation("PreBtnClicked", &AppManager::PreBtnClicked)
      .operation("changeCameraMode", &AppManager::changeCameraMode)
      .operation("setMainPlayBtnClicked", &AppManager::setMainPlayBtnClicked);
}

namespace {

// Shared by the panel slides and by the button scalings that pass no time of their own.
constexpr float kPanelSeconds = 0.6f;
const glm::vec3 kPanelShown{0, 0, 0};
// Local position, 150 units below the shown one. Panels are moved out of view rather than
// deactivated.
const glm::vec3 kPanelHidden{0, -150, 0};
// In scene units from the camera; a plane farther away than this cannot be tapped.
constexpr float kTapRayLength = 100;

// Finds an editor by its object's name. A missing object and a missing component give the same
// warning and an absent reference, which is why the handlers test the editors before using them.
template <class T>
Ref<T> componentOfObjectNamed(const Scene& scene, const char* name) {
  SceneObject* object = scene.find(name);
  T* found = object ? object->getComponent<T>() : nullptr;
  if (!found)
    Log::warning(std::string("AppManager: no editor on a scene object named '") + name + "'");
  return found;
}

}  // namespace

void AppManager::start() {
  // Overrides any mode set through the registered field, so the flow starts on the filter wall.
  m_PageMode = PAGEMODE::FLITER_MENU;
  m_stickerController = componentOfObjectNamed<StickerManager>(*scene(), "StickerManager");
  m_frameController = componentOfObjectNamed<FrameController>(*scene(), "FrameManager");
  m_textController = componentOfObjectNamed<TextManager>(*scene(), "TextManager");
  instance = this;
  // From here on a camera mode change reaches the planes through changeCameraMode, without a
  // button handler in between.
  WebCameraController::CameraModeChanged.add(this, &AppManager::changeCameraMode);
  reportMissingReferences();
  // Not awaited: saving asks again when it needs the answer.
  auto* permissions = context().service<PermissionService>();
  if (permissions && !permissions->hasUserAuthorizedPermission(permissions::kWriteExternalStorage))
    permissions->requestUserPermission(permissions::kWriteExternalStorage);
}

// Only warns. The flow keeps running with gaps because slidePanel, scaleButton and the other users
// test each reference again.
void AppManager::reportMissingReferences() const {
  const std::pair<const char*, bool> expected[] = {
      {"m_PageModePanlObjUGUI", static_cast<bool>(m_PageModePanlObjUGUI)},
      {"e_mediaMainPanlObjUGUI", static_cast<bool>(e_mediaMainPanlObjUGUI)},
      {"e_PlayVideoItemBtnUGUI", static_cast<bool>(e_PlayVideoItemBtnUGUI)},
      {"e_PlayPhotoItemBtnUGUI", static_cast<bool>(e_PlayPhotoItemBtnUGUI)},
      {"e_PlayVideoPauseItemBtnUGUI", static_cast<bool>(e_PlayVideoPauseItemBtnUGUI)},
      {"e_ReverseCameraBtnObjUGUI", static_cast<bool>(e_ReverseCameraBtnObjUGUI)},
      {"toggleobj", static_cast<bool>(toggleobj)},
  };
  for (auto& [name, set] : expected) {
    if (!set)
      Log::warning(std::string("AppManager: ") + name + " is not set; its steps are skipped");
  }
  // showPage() divides by this count. NextBtnClicked and PreBtnClicked return before calling it
  // when the count is zero or negative.
  if (m_PrePageNum <= 0) Log::warning("AppManager: m_PrePageNum is not positive; paging is off");
}

// Static, so it reaches the scene through instance and answers false until start() has set that.
bool AppManager::IsPointerOverUIObject() {
  AppManager* self = instance.get();
  return self && self->scene() && UiEventSystem::isPointerOverUi(*self->scene());
}

// Starts the move and returns at once. An absent panel or tween service makes it do nothing, so
// callers can pass optional panels unchecked.
void AppManager::slidePanel(const Ref<SceneObject>& panel, bool in) {
  TweenRunner* tweens = context().service<TweenRunner>();
  if (panel && tweens)
    tweens->moveLocal(panel->transform(), in ? kPanelShown : kPanelHidden, kPanelSeconds);
}

// Buttons are hidden by scaling them to 0 and shown by scaling to 1; their active state is not
// touched.
void AppManager::scaleButton(const Ref<SceneObject>& button, float to, float seconds) {
  TweenRunner* tweens = context().service<TweenRunner>();
  if (button && tweens) tweens->scale(button->transform(), glm::vec3(to), seconds);
}

// The filter wall.

void AppManager::tick() {
  tapOnPlane();
  feedPlanes();
}

// Reacts only in the frame the pointer goes down and only on the filter wall, so presses during
// the preview or decorating never pick a plane.
void AppManager::tapOnPlane() {
  Input* input = context().service<Input>();
  if (!input || !input->pointerWentDown() || m_PageMode != PAGEMODE::FLITER_MENU) return;
  // A press on a widget must not also open the plane lying behind it.
  if (IsMouseOverUI()) return;
  Camera* camera = Camera::main(*scene());
  if (!camera) return;
  auto hit =
      Physics::raycast(*scene(), camera->screenPointToRay(input->pointerPosition()), kTapRayLength);
  // The ray may meet other hit volumes first; only objects tagged as planes lead to a preview.
  if (!hit || hit->tag != "itemPlane") return;
  if (auto* plane = hit->object->getComponent<ItemPlaneController>())
    enterPreview(plane->poivtMode());
}

// Runs each frame because showPage() can swap a plane's material at any time; the new material
// then receives the camera picture on the next feed. While the camera is not playing, the planes
// keep the texture they had.
void AppManager::feedPlanes() {
  if (!e_webCameraTex || !e_webCameraTex->isPlay() || !e_webCameraTex->cameraTexture) return;
  const std::shared_ptr<Texture>& picture = e_webCameraTex->cameraTexture->texture();
  for (auto& plane : planeObjArr) {
    auto* renderer = plane ? plane->getComponent<MeshRenderer>() : nullptr;
    if (renderer && renderer->sharedMaterial()) renderer->material()->setMainTexture(picture);
  }
}

void AppManager::showPage() {
  // A partial last page is shown by the label only; the planes keep the last full page.
  int fullPages = static_cast<int>(effectMatArr.size()) / m_PrePageNum;
  // With 10 materials and 4 per page, fullPages is 10 / 4 = 2. Indices 0 and 1 assign materials 0
  // to 3 and 4 to 7; index 2 fails this test, so the label reads 3 while the planes still show 4
  // to 7.
  if (selectPageIndex < fullPages) {
    // Bounded by both the planes and the page size: surplus planes keep their material, and with
    // too few planes the rest of the page is not shown.
    for (std::size_t i = 0; i < planeObjArr.size() && i < static_cast<std::size_t>(m_PrePageNum);
         ++i) {
      auto* renderer = planeObjArr[i] ? planeObjArr[i]->getComponent<MeshRenderer>() : nullptr;
      if (renderer)
        renderer->setSharedMaterial(
            effectMatArr[i + static_cast<std::size_t>(selectPageIndex * m_PrePageNum)]);
    }
  }
  if (e_PageNoLabel) e_PageNoLabel->setText(std::to_string(selectPageIndex + 1));
}

void AppManager::NextBtnClicked() {
  if (m_PrePageNum <= 0) return;
  // Stops when the next page would start at or past the end. With 10 materials and 4 per page,
  // index 1 gives 4 * 2 = 8 and moves on, while index 2 gives 4 * 3 = 12 and stays. The casts keep
  // the comparison with size() unsigned on both sides.
  if (static_cast<std::size_t>(m_PrePageNum) * static_cast<std::size_t>(selectPageIndex + 1) >=
      effectMatArr.size())
    return;
  ++selectPageIndex;
  showPage();
}

void AppManager::PreBtnClicked() {
  if (m_PrePageNum <= 0) return;
  // Also pulls a negative index, which the registered field could hold, back to the first page,
  // since showPage() uses the index to address the materials.
  if (selectPageIndex <= 0) {
    selectPageIndex = 0;
    return;
  }
  --selectPageIndex;
  showPage();
}

// Shows every plane whose corner matches, without stopping at the first. With no match nothing is
// shown and the mode is left alone here.
void AppManager::showMainItem(PoivtMode mode) {
  for (auto& object : planeObjArr) {
    auto* plane = object ? object->getComponent<ItemPlaneController>() : nullptr;
    if (plane && plane->poivtMode() == mode) {
      plane->showItem();
      m_PageMode = PAGEMODE::FLITER_PREVIEW;
    }
  }
}

// Hides all planes, since no record is kept of which one showMainItem() enlarged.
void AppManager::hideMediaItem() {
  for (auto& object : planeObjArr) {
    if (auto* plane = object ? object->getComponent<ItemPlaneController>() : nullptr)
      plane->hideItem();
  }
}

void AppManager::changeCameraMode(CameraMode mode) {
  for (auto& object : planeObjArr) {
    if (auto* plane = object ? object->getComponent<ItemPlaneController>() : nullptr)
      plane->changeTranformByCameraMode(mode);
  }
}

// The filter menu and the preview.

void AppManager::enterPreview(PoivtMode corner) {
  // The mode is set again below, so the flow enters the preview and swaps the panels even if no
  // plane matched the corner.
  showMainItem(corner);
  slidePanel(m_PageModePanlObjUGUI, false);
  slidePanel(e_mediaMainPanlObjUGUI, true);
  m_PageMode = PAGEMODE::FLITER_PREVIEW;
}

// The way back from enterPreview(): the same two panels move the opposite way, and setting the
// mode lets tapOnPlane() accept presses again.
void AppManager::showMediaItem() {
  hideMediaItem();
  slidePanel(m_PageModePanlObjUGUI, true);
  slidePanel(e_mediaMainPanlObjUGUI, false);
  m_PageMode = PAGEMODE::FLITER_MENU;
}

void AppManager::setCameraActive() {
  if (e_webCameraTex) e_webCameraTex->setCameraActive();
}

void AppManager::mediaClassToggleChange(bool vlaue) {
  // The toggle's own state wins over the event's argument, which counts only when no toggle is
  // set. Photo mode shows the photo and camera-reversing buttons; video mode shows only the video
  // button of the three.
  bool photo = toggleobj ? toggleobj->isOn() : vlaue;
  scaleButton(e_PlayPhotoItemBtnUGUI, photo ? 1.0f : 0.0f, kPanelSeconds);
  scaleButton(e_PlayVideoItemBtnUGUI, photo ? 0.0f : 1.0f, kPanelSeconds);
  scaleButton(e_ReverseCameraBtnObjUGUI, photo ? 1.0f : 0.0f, kPanelSeconds);
}

// Swaps the video button for the pause button; OnStopRecordingEvent() swaps them back. Neither
// changes the page mode.
void AppManager::StartRecordingEvent() {
  scaleButton(e_PlayVideoPauseItemBtnUGUI, 1, kPanelSeconds);
  scaleButton(e_PlayVideoItemBtnUGUI, 0, kPanelSeconds);
}

void AppManager::OnStopRecordingEvent() {
  scaleButton(e_PlayVideoPauseItemBtnUGUI, 0, kPanelSeconds);
  scaleButton(e_PlayVideoItemBtnUGUI, 1, kPanelSeconds);
}

// The capture.

void AppManager::setMainPlayBtnClicked() {
  // Checked before the routine starts, so a refused press leaves the mode, the panels and the
  // photo event untouched.
  if (refusesPhoto()) return;
  startRoutine(setCameraFreeze());
}

bool AppManager::refusesPhoto() const {
  // Only a camera that reports itself stopped refuses the photo. Without a camera controller the
  // capture goes ahead.
  if (!e_webCameraTex || !e_webCameraTex->isCameraStopped()) return false;
  Log::warning("No photo is taken: the camera has stopped and is being tried again");
  return true;
}

// Subscribes for the photo, starts the render, then yields frame by frame until
// getTextureFromCaptrue() raises isTakePhotoEnd. Only then does completeCapture() change the
// screen.
Routine AppManager::setCameraFreeze() {
  if (m_PageMode == PAGEMODE::FLITER_PREVIEW)
    PhotoController::ScreenCaptureFinished.add(this, &AppManager::getTextureFromCaptrue);
  // Cleared before the render starts, so a flag left from an earlier capture cannot end the wait
  // early and a photo that arrives at once is not lost.
  isTakePhotoEnd = false;
  if (e_photoController) {
    // The photo keeps as many of the camera's pixels as the view shows.
    std::shared_ptr<CameraFeed> feed = e_webCameraTex ? e_webCameraTex->cameraTexture : nullptr;
    // A zero size stands for having no camera feed to measure.
    e_photoController->setCameraPictureSize(feed ? feed->size() : glm::ivec2(0));
    e_photoController->startRenderCameraForEdit();
  }
  while (!isTakePhotoEnd) co_await EndOfFrame{};
  isTakePhotoEnd = false;
  completeCapture();
}

// Receives the photo from PhotoController. A null texture leaves the frozen photo and the mask as
// they were but still raises the flag, because setCameraFreeze() would otherwise go on waiting.
void AppManager::getTextureFromCaptrue(std::shared_ptr<Texture> tex) {
  if (tex) {
    // Of the photo's size, which follows the screen: a copy into a frozen photo of an earlier
    // size would keep rows of the last photo and show the rest shifted.
    if (!mPhotoTex || mPhotoTex->size() != tex->size())
      mPhotoTex = std::make_shared<Texture>(tex->width(), tex->height(), TextureFormat::RGB24,
                                            "frozen photo");
    // Copied on the GPU: the frozen photo is apart from the photo texture, which the next
    // render overwrites, without a trip through the CPU.
    mPhotoTex->copyPixelsFrom(*tex);
    // The texture is assigned on every capture because mPhotoTex may have just been replaced by
    // one of another size.
    if (e_PhotoMaskTex) {
      if (auto* renderer = e_PhotoMaskTex->getComponent<MeshRenderer>())
        renderer->material()->setMainTexture(mPhotoTex);
      e_PhotoMaskTex->setActive(true);
    }
  }
  isTakePhotoEnd = true;
  // Each capture from the preview adds this handler anew, so it takes itself off here; otherwise
  // later photos would call it more than once.
  PhotoController::ScreenCaptureFinished.remove({this, &AppManager::getTextureFromCaptrue});
}

// Runs once the photo has been delivered, so freezing the camera comes after the capture and not
// before it. Setting the mode last makes BackBtnClicked() treat the next press as leaving the
// decorate menu.
void AppManager::completeCapture() {
  if (e_webCameraTex) e_webCameraTex->setCameraFreeze();
  slidePanel(e_decoratePanlObjUGUI, true);
  slidePanel(e_mediaMainPanlObjUGUI, false);
  scaleButton(e_BackBtnObjUGUI, 1, 0.6f);
  scaleButton(e_ShareBtnObjUGUI, 1, 0.6f);
  scaleButton(e_ReverseCameraBtnObjUGUI, 0, 0.4f);
  m_PageMode = PAGEMODE::DECORATE_MENU;
}

// The decorate menu and its editors.

void AppManager::StickerBtnClicked() {
  slidePanel(e_decoratePanlObjUGUI, false);
  slidePanel(e_stikcerScrowViewPanlObjUGUI, true);
  // Switches the editor's gesture handling on. Apply, Cancel and an unhindered Back switch it off
  // again, so that drags outside this mode do not move stickers.
  if (m_stickerController) m_stickerController->setWork(true);
  m_PageMode = PAGEMODE::DECORATE_STICKER;
}

// Unlike the sticker and text editors, the frame editor has no work switch to turn on here.
void AppManager::FrameBtnClicked() {
  slidePanel(e_decoratePanlObjUGUI, false);
  slidePanel(e_frameScrowViewPanlObjUGUI, true);
  m_PageMode = PAGEMODE::DECORATE_FRAME;
}

void AppManager::TextBtnClicked() {
  slidePanel(e_decoratePanlObjUGUI, false);
  slidePanel(e_textPanlObjUGUI, true);
  if (m_textController) m_textController->setWork(true);
  m_PageMode = PAGEMODE::DECORATE_TEXT;
}

// Moves the panels only. Callers set the mode themselves, along with whatever their editor needs
// on leaving.
void AppManager::returnToDecorateMenu(const Ref<SceneObject>& editorPanel) {
  slidePanel(e_decoratePanlObjUGUI, true);
  slidePanel(editorPanel, false);
}

void AppManager::BackBtnClicked() {
  // Showing the tip leaves the mode unchanged, so the Apply or Cancel that follows still acts on
  // the editor that was open.
  auto showTip = [this] {
    if (e_tipWindowCtr) e_tipWindowCtr->Show();
  };
  switch (m_PageMode) {
    // Undoes completeCapture(): panels and buttons go back, the camera is made active and the mask
    // with the frozen photo is hidden.
    case PAGEMODE::DECORATE_MENU:
      slidePanel(e_decoratePanlObjUGUI, false);
      slidePanel(e_mediaMainPanlObjUGUI, true);
      setCameraActive();
      if (e_PhotoMaskTex) e_PhotoMaskTex->setActive(false);
      scaleButton(e_BackBtnObjUGUI, 0, 0.6f);
      scaleButton(e_ShareBtnObjUGUI, 0, 0.5f);
      scaleButton(e_ReverseCameraBtnObjUGUI, 1, 0.6f);
      // The decorations were made for the photo being given up, so all three editors are emptied
      // before the preview returns.
      if (m_stickerController) m_stickerController->ClearAll();
      if (m_textController) m_textController->ClearAll();
      if (m_frameController) m_frameController->ClearAll();
      m_PageMode = PAGEMODE::FLITER_PREVIEW;
      break;
    case PAGEMODE::DECORATE_FRAME:
      if (m_frameController && m_frameController->isNeedApply()) return showTip();
      returnToDecorateMenu(e_frameScrowViewPanlObjUGUI);
      if (m_frameController) m_frameController->ClearAll();
      m_PageMode = PAGEMODE::DECORATE_MENU;
      break;
    case PAGEMODE::DECORATE_STICKER:
      // Pending changes stop the exit before any panel moves. Without them the editor is only
      // switched off, and its items are not cleared.
      if (m_stickerController && m_stickerController->isNeedApply()) return showTip();
      returnToDecorateMenu(e_stikcerScrowViewPanlObjUGUI);
      if (m_stickerController) m_stickerController->setWork(false);
      m_PageMode = PAGEMODE::DECORATE_MENU;
      break;
    case PAGEMODE::DECORATE_TEXT:
      if (m_textController && m_textController->isNeedApply()) return showTip();
      returnToDecorateMenu(e_textPanlObjUGUI);
      if (m_textController) m_textController->setWork(false);
      m_PageMode = PAGEMODE::DECORATE_MENU;
      break;
    default:
      break;
  }
}

void AppManager::ApplyBtnClicked() {
  // Shared by the three editors. It sets m_PageMode while the switch below is running, which is
  // harmless to the choice of case because the switch has already read the mode.
  auto apply = [this](const Ref<SceneObject>& editorPanel) {
    returnToDecorateMenu(editorPanel);
    m_PageMode = PAGEMODE::DECORATE_MENU;
    if (e_tipWindowCtr) e_tipWindowCtr->Hide();
  };
  switch (m_PageMode) {
    case PAGEMODE::DECORATE_FRAME:
      apply(e_frameScrowViewPanlObjUGUI);
      break;
    case PAGEMODE::DECORATE_TEXT:
      apply(e_textPanlObjUGUI);
      // Switching the editor off is the only call made on it here: the text items stay in the
      // scene and are not cleared.
      if (m_textController) m_textController->setWork(false);
      break;
    case PAGEMODE::DECORATE_STICKER:
      apply(e_stikcerScrowViewPanlObjUGUI);
      if (m_stickerController) m_stickerController->setWork(false);
      break;
    default:
      break;
  }
}

void AppManager::CancelBtnClicked() {
  // Generic over the editor type, since the sticker and text managers are both handled here. It
  // dereferences the editor unchecked, so each caller tests it first.
  auto cancel = [this](const Ref<SceneObject>& editorPanel, auto& editor) {
    returnToDecorateMenu(editorPanel);
    editor->setWork(false);
    m_PageMode = PAGEMODE::DECORATE_MENU;
    // Empties the editor completely; it does not step back to an earlier state.
    editor->ClearAll();
    if (e_tipWindowCtr) e_tipWindowCtr->Hide();
  };
  switch (m_PageMode) {
    case PAGEMODE::DECORATE_STICKER:
      if (m_stickerController) cancel(e_stikcerScrowViewPanlObjUGUI, m_stickerController);
      break;
    case PAGEMODE::DECORATE_TEXT:
      if (m_textController) cancel(e_textPanlObjUGUI, m_textController);
      break;
    // Handled apart from the lambda, which calls setWork(); the frame editor is only cleared.
    case PAGEMODE::DECORATE_FRAME:
      returnToDecorateMenu(e_frameScrowViewPanlObjUGUI);
      m_PageMode = PAGEMODE::DECORATE_MENU;
      if (m_frameController) m_frameController->ClearAll();
      if (e_tipWindowCtr) e_tipWindowCtr->Hide();
      break;
    default:
      break;
  }
}

}  // namespace zindelo
