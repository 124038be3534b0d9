#include "output/PhotoController.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "output/CameraRender.h"
#include "output/ImagePickAndSave.h"
#include "output/MaskUIController.h"
#include "output/PhotoSize.h"
#include "output/SideWindow.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/FreeSpace.h"
#include "platform/native/PermissionService.h"
#include "platform/native/ShareSheet.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiImage.h"

namespace zindelo {

namespace {

// Asked for as such; the target holds it in the smallest depth buffer GL offers.
constexpr int kDepthBits = 10;
constexpr const char* kAlbum = "Zindelo";
constexpr const char* kPhotoBaseName = "Zindlo";
constexpr double kPhotoFilePollSeconds = 0.05;
constexpr float kPreviewInSeconds = 0.8f;
constexpr float kPreviewOutSeconds = 0.2f;

// The standard form of `folder` + "//" + `name`; none unless `name` is one plain file name, so a
// name from outside never reaches past its folder. The slashes at the seam name the same file as
// one would.
std::optional<std::filesystem::path> fileIn(const std::filesystem::path& folder,
                                            std::string_view name) {
  while (name.starts_with('/')) name.remove_prefix(1);
  // "/photo.png" has lost its slash by now and passes; "a/photo.png" still has one and is refused.
  // An empty folder is refused too, so a run without a data folder never looks in the working
  // directory.
  if (folder.empty() || name.find('/') != std::string_view::npos ||
      !ResourcePath::isValidName(name)) {
    return std::nullopt;
  }
  return FileSystem::join(folder, name);
}

}  // namespace

Event<std::shared_ptr<Texture>> PhotoController::ScreenCaptureFinished;
Event<std::string> PhotoController::ShareFailed;
Ref<PhotoController> PhotoController::instance;

ZINDELO_REGISTER(PhotoController) {
  r.field("_TargetCamera", &PhotoController::_TargetCamera)
      .field("mTexture", &PhotoController::mTexture)
      .field("e_previewImage", &PhotoController::e_previewImage)
      .field("e_maskcontroller", &PhotoController::e_maskcontroller)
      .field("m_contentObj", &PhotoController::m_contentObj)
      .field("snapShot", &PhotoController::snapShot)
      .property("instance", [](const PhotoController&) { return PhotoController::instance; })
      .operation("startRenderCameraForEdit", &PhotoController::startRenderCameraForEdit)
      .operation("RenderCameraTex", &PhotoController::RenderCameraTex)
      .operation("StartRenderCameraForShare", &PhotoController::StartRenderCameraForShare)
      .operation("RenderCameraForShare", &PhotoController::RenderCameraForShare)
      .operation("GetRenderTexture", &PhotoController::GetRenderTexture)
      .operation("ShowSharePanel", &PhotoController::ShowSharePanel)
      .operation("HideSharePanel", &PhotoController::HideSharePanel)
      .operation("sharePanelShowTweenEnd", &PhotoController::sharePanelShowTweenEnd)
      .operation("sharePanelHideTweenEnd", &PhotoController::sharePanelHideTweenEnd)
      .operation("savetogallay", &PhotoController::savetogallay)
      .operation("moreShareClicked", &PhotoController::moreShareClicked)
      .operation("OnSuccess", &PhotoController::OnSuccess)
      .operation("OnError", &PhotoController::OnError);
}

void PhotoController::start() {
  instance = this;
  // The target of the last size goes; the next render makes one of its own.
  context().screenResized().add(this, [this](glm::ivec2) { renderTarget_.reset(); });
  if (Scene* scene = this->scene()) snapShot = scene->findComponent<ImagePickAndSave>();
  listenForSaves();
}

void PhotoController::enable() {
  listenForSaves();
}

void PhotoController::disable() {
  stopListeningForSaves();
}

void PhotoController::listenForSaves() {
  if (listeningForSaves_ || !snapShot) return;
  ImagePickAndSave::SaveCompleted.add(this, &PhotoController::OnSuccess);
  listeningForSaves_ = true;
}

void PhotoController::stopListeningForSaves() {
  if (!listeningForSaves_) return;
  // Has to name the same object and method that listenForSaves() added.
  ImagePickAndSave::SaveCompleted.remove({this, &PhotoController::OnSuccess});
  listeningForSaves_ = false;
}

void PhotoController::startRenderCameraForEdit() {
  startRoutine(RenderCameraTex());
}

// Waits for the end of the frame to render, then for another before it clears the old file and
// raises the event. Without a camera or a renderer it ends early and raises nothing.
Routine PhotoController::RenderCameraTex() {
  if (!_TargetCamera) co_return;
  co_await EndOfFrame{};
  // The camera may have gone with its object during the frame.
  if (!_TargetCamera) co_return;
  Renderer* renderer = context().service<Renderer>();
  if (!renderer) {
    Log::warning("PhotoController: this run draws nothing, so no photo is rendered");
    co_return;
  }
  renderInto(*renderer, *_TargetCamera);
  co_await EndOfFrame{};

  // The photo is new: an older temporary file, even one from an earlier run, must not stand in
  // for it when the photo is next saved or shared.
  if (IsFileExist(STATISTIC_SCREENSHOT)) {
    // A failed delete is only logged; the photo in mTexture is still announced.
    if (Result<void> deleted = DeleteFile(persistentDataFolder(), STATISTIC_SCREENSHOT); !deleted)
      Log::warning("PhotoController: the earlier photo file stays: " + deleted.error());
  }
  if (ScreenCaptureFinished.hasSubscribers()) ScreenCaptureFinished.raise(mTexture);
}

void PhotoController::renderInto(Renderer& renderer, Camera& camera) {
  const glm::ivec2 largest = glm::min(Renderer::maxScreenSize(), glm::ivec2(Texture::kMaxSize));
  const glm::ivec2 size = photoSizeFor(context().screenSize(), cameraPictureSize_, largest);
  // Kept for the next render at the same size: making a target of the photo's size costs as
  // much as drawing into it.
  if (!renderTarget_ || renderTarget_->width() != size.x || renderTarget_->height() != size.y)
    renderTarget_ = std::make_shared<RenderTarget>(size.x, size.y, kDepthBits, "photo render");
  // A photo of another size is a new texture: whoever holds the last one (the share sheet's
  // offer, the preview) keeps it whole.
  if (!mTexture || mTexture->size() != size)
    mTexture = std::make_shared<Texture>(size.x, size.y, TextureFormat::RGB24, "photo");
  CameraRender::copyInto(renderer, camera, renderTarget_, {0, 0, size.x, size.y}, *mTexture,
                         static_cast<float>(context().time().time));
}

void PhotoController::StartRenderCameraForShare() {
  RenderCameraForShare();
}

// The panel starts to slide at once while the render waits for the end of the frame. No texture is
// passed along: sharePanelShowTweenEnd reads mTexture when the slide is over.
void PhotoController::RenderCameraForShare() {
  startRoutine(RenderCameraTex());
  ShowSharePanel();
}

// Returns nothing despite its name: it puts the given texture on the preview image.
void PhotoController::GetRenderTexture(std::shared_ptr<Texture> tex) {
  if (e_previewImage) e_previewImage->setTexture(std::move(tex));
}

void PhotoController::ShowSharePanel() {
  if (e_maskcontroller) e_maskcontroller->Show();
  if (!m_contentObj) return;
  // slideIn may give no tween; then sharePanelShowTweenEnd is not called and the preview stays as
  // it was.
  if (Tween* slide = SideWindow::slideIn(*this, m_contentObj->transform())) {
    // The tween may outlast this component, so the callback goes through a Ref that it tests
    // first.
    Ref<PhotoController> self(this);
    slide->setOnComplete([self] {
      if (self) self->sharePanelShowTweenEnd();
    });
  }
}

// The mask is left up during the slide and fades once the panel is out, in sharePanelHideTweenEnd.
void PhotoController::HideSharePanel() {
  if (!m_contentObj) return;
  if (Tween* slide = SideWindow::slideOut(*this, m_contentObj->transform())) {
    Ref<PhotoController> self(this);
    slide->setOnComplete([self] {
      if (self) self->sharePanelHideTweenEnd();
    });
  }
}

void PhotoController::sharePanelShowTweenEnd() {
  if (!e_previewImage) return;
  // A photo of another shape than the preview's box (the screen was resized) is not squeezed.
  e_previewImage->setPreserveAspect(true);
  e_previewImage->setTexture(mTexture);
  if (TweenRunner* tweens = context().service<TweenRunner>()) {
    tweens->scale(e_previewImage->transform(), {1, 1, 1}, kPreviewInSeconds)
        .setEase(Ease::OutBounce);
  }
}

void PhotoController::sharePanelHideTweenEnd() {
  if (e_maskcontroller) e_maskcontroller->Hide();
  TweenRunner* tweens = context().service<TweenRunner>();
  if (e_previewImage && tweens) {
    // Shrinks to zero, which is where the next show starts growing from.
    tweens->scale(e_previewImage->transform(), {0, 0, 0}, kPreviewOutSeconds).setEase(Ease::Linear);
  }
  // Earlier photos and previews nothing holds any more go now.
  context().assets().unloadUnused();
}

void PhotoController::savetogallay() {
  PermissionService* permissions = context().service<PermissionService>();
  if (!permissions) return;
  // The press that finds the permission missing only asks for it and saves nothing.
  if (!permissions->hasUserAuthorizedPermission(permissions::kWriteExternalStorage)) {
    // Pressed again once granted.
    permissions->requestUserPermission(permissions::kWriteExternalStorage);
    return;
  }
  // Finished handles are dropped here so that the list does not grow with each press; isSaving()
  // looks at those still running.
  std::erase_if(saves_, [](const RoutineHandle& save) { return save.done(); });
  saves_.push_back(startRoutine(SaveToAlbum()));
}

bool PhotoController::isSaving() const {
  return std::any_of(saves_.begin(), saves_.end(),
                     [](const RoutineHandle& save) { return !save.done(); });
}

// Compares with the exact hidden position, so a panel partway through either slide counts as
// shown.
bool PhotoController::isSharePanelShown() const {
  return m_contentObj && m_contentObj->transform().localPosition() != SideWindow::kHiddenPosition;
}

void PhotoController::moreShareClicked() {
  startRoutine(moreshare());
}

// Differs by its first letter from saveToAlbum(), the step that runs once the file is there.
Routine PhotoController::SaveToAlbum() {
  return withPhotoFile(&PhotoController::saveToAlbum);
}

Routine PhotoController::moreshare() {
  return withPhotoFile(&PhotoController::shareToSheet);
}

Routine PhotoController::withPhotoFile(void (PhotoController::*then)()) {
  if (!mTexture && !IsFileExist(STATISTIC_SCREENSHOT)) {
    Log::error("PhotoController: no photo yet; take one first");
    co_return;
  }
  // The file only gates the call: a data folder that cannot hold it (read-only, full, a plain
  // file) costs the file, never the photo.
  if (startPhotoFileIfMissing()) {
    while (!IsFileExist(STATISTIC_SCREENSHOT) && !photoFile_.failed())
      co_await WaitSeconds{kPhotoFilePollSeconds};
  }
  (this->*then)();
}

// Written off the main thread; true while the caller may wait for the file to appear.
bool PhotoController::startPhotoFileIfMissing() {
  if (IsFileExist(STATISTIC_SCREENSHOT)) return false;
  if (photoFile_.writing()) return true;
  const std::string folder = GetDefaultFilePath();
  if (folder.empty() || !mTexture) {
    Log::warning("PhotoController: this run has no persistent data folder for the photo file");
    return false;
  }
  return photoFile_.start(mTexture->pixels(), folder + STATISTIC_SCREENSHOT,
                          context().service<BackgroundWork>());
}

// The bridge encodes the photo itself; the temporary file only gates the call.
void PhotoController::saveToAlbum() {
  // This overload encodes mTexture as it is at this moment and stamps the name, giving "Zindlo_",
  // the local time and ".png" in the album.
  if (snapShot) snapShot->SaveToGallery(mTexture, kAlbum, kPhotoBaseName);
}

// The sheet shows the offer until the user picks a target; nobody waits for the outcome. The
// copy it writes is at most the photo's raw pixels, so a disk without room for them twice (and
// the margin) refuses the share before anything is offered.
void PhotoController::shareToSheet() {
  auto* sheet = context().service<ShareSheet>();
  if (!sheet) return;
  if (mTexture &&
      !FreeSpace::of(context()).roomFor(sheet->folder().path(), mTexture->pixels().pixels.size())) {
    Log::error("PhotoController: not shared: too little free space in " +
               sheet->folder().path().string());
    if (ShareFailed.hasSubscribers()) ShareFailed.raise(kShareDiskFull);
    return;
  }
  // A target chosen that fails (its copy not written, the application not started) is told on
  // screen too; a cancel is the user's own choice and is not.
  sheet->shareImage(mTexture, [](const Result<std::filesystem::path>& shared) {
    if (!shared && shared.error() != ShareSheet::kCancelled && ShareFailed.hasSubscribers())
      ShareFailed.raise(kShareFailed);
  });
}

void PhotoController::OnSuccess(std::string msg) {
  Log::info("Success : " + msg);
}

void PhotoController::OnError(std::string error) {
  Log::info("Error : " + error);
}

// Static, so it reaches the services through `instance`. Before a controller has started the
// folder is empty, and IsFileExist then answers false.
std::filesystem::path PhotoController::persistentDataFolder() {
  if (!instance) return {};
  AppPaths* paths = instance->context().service<AppPaths>();
  return paths ? paths->persistentDataPath() : std::filesystem::path{};
}

std::string PhotoController::GetDefaultFilePath() {
  std::filesystem::path folder = persistentDataFolder();
  // An empty folder stays empty instead of becoming "/", so callers can tell that there is none.
  return folder.empty() ? std::string{} : folder.string() + "/";
}

bool PhotoController::IsFileExist(std::string_view name) {
  std::optional<std::filesystem::path> file = fileIn(persistentDataFolder(), name);
  return file && IsFileExistByPath(*file);
}

bool PhotoController::IsFileExistByPath(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form does not throw; a missing or unreadable path counts as no file, and so
  // does a directory.
  return std::filesystem::is_regular_file(path, ec);
}

Result<void> PhotoController::DeleteFile(const std::filesystem::path& folder,
                                         std::string_view name) {
  std::optional<std::filesystem::path> file = fileIn(folder, name);
  // A refused name comes back as a failure and nothing is removed.
  if (!file) {
    return Failure{"'" + std::string(name) + "' is not a file name in '" + folder.string() + "'"};
  }
  return FileSystem::remove(*file);
}

}  // namespace zindelo
