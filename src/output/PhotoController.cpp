#include "output/PhotoController.h"

#include <optional>
#include <system_error>

#include "output/MaskUIController.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePath.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"

namespace zindelo {

namespace {

// Asked for as such; the target holds it in the smallest depth buffer GL offers.
constexpr int kDepthBits = 10;

// The standard form of `folder` + "//" + `name`; none unless `name` is one plain file name, so a
// name from outside never reaches past its folder. The slashes at the seam name the same file as
// one would.
std::optional<std::filesystem::path> fileIn(const std::filesystem::path& folder,
                                            std::string_view name) {
  while (name.starts_with('/')) name.remove_prefix(1);
  if (folder.empty() || name.find('/') != std::string_view::npos ||
      !ResourcePath::isValidName(name)) {
    return std::nullopt;
  }
  return FileSystem::join(folder, name);
}

}  // namespace

Event<std::shared_ptr<Texture>> PhotoController::ScreenCaptureFinished;
Ref<PhotoController> PhotoController::instance;

ZINDELO_REGISTER(PhotoController) {
  r.field("_TargetCamera", &PhotoController::_TargetCamera)
      .field("mTexture", &PhotoController::mTexture)
      .field("e_previewImage", &PhotoController::e_previewImage)
      .field("e_maskcontroller", &PhotoController::e_maskcontroller)
      .field("m_contentObj", &PhotoController::m_contentObj)
      .property("instance", [](const PhotoController&) { return PhotoController::instance; })
      .operation("startRenderCameraForEdit", &PhotoController::startRenderCameraForEdit)
      .operation("RenderCameraTex", &PhotoController::RenderCameraTex);
}

void PhotoController::start() {
  instance = this;
}

void PhotoController::startRenderCameraForEdit() {
  startRoutine(RenderCameraTex());
}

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
    if (Result<void> deleted = DeleteFile(persistentDataFolder(), STATISTIC_SCREENSHOT); !deleted)
      Log::warning("PhotoController: the earlier photo file stays: " + deleted.error());
  }
  if (ScreenCaptureFinished.hasSubscribers()) ScreenCaptureFinished.raise(mTexture);
}

void PhotoController::renderInto(Renderer& renderer, Camera& camera) {
  const glm::ivec2 size = context().screenSize();
  // Kept for the next render at the same size: making a screen-sized target costs as much
  // as drawing into it.
  if (!renderTarget_ || renderTarget_->width() != size.x || renderTarget_->height() != size.y)
    renderTarget_ = std::make_shared<RenderTarget>(size.x, size.y, kDepthBits, "photo render");
  const std::shared_ptr<RenderTarget>& target = renderTarget_;
  const std::shared_ptr<RenderTarget> cameraTarget = camera.targetTexture;
  const std::shared_ptr<RenderTarget> readSource = renderer.activeReadTarget();

  camera.targetTexture = target;
  renderer.render(camera, static_cast<float>(context().time().time));
  renderer.setActiveReadTarget(target);
  if (!mTexture)
    mTexture = std::make_shared<Texture>(size.x, size.y, TextureFormat::RGB24, "photo");
  // Copied on the GPU, which is its upload; its pixels are read back only when asked for.
  renderer.copyPixels({0, 0, size.x, size.y}, *mTexture);

  // Put back at once: left on the target into the next frame, the camera would be missing from
  // that frame's screen and a screen read in it would read the target instead.
  renderer.setActiveReadTarget(readSource);
  camera.targetTexture = cameraTarget;
}

std::filesystem::path PhotoController::persistentDataFolder() {
  if (!instance) return {};
  AppPaths* paths = instance->context().service<AppPaths>();
  return paths ? paths->persistentDataPath() : std::filesystem::path{};
}

std::string PhotoController::GetDefaultFilePath() {
  std::filesystem::path folder = persistentDataFolder();
  return folder.empty() ? std::string{} : folder.string() + "/";
}

bool PhotoController::IsFileExist(std::string_view name) {
  std::optional<std::filesystem::path> file = fileIn(persistentDataFolder(), name);
  return file && IsFileExistByPath(*file);
}

bool PhotoController::IsFileExistByPath(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

Result<void> PhotoController::DeleteFile(const std::filesystem::path& folder,
                                         std::string_view name) {
  std::optional<std::filesystem::path> file = fileIn(folder, name);
  if (!file) {
    return Failure{"'" + std::string(name) + "' is not a file name in '" + folder.string() + "'"};
  }
  return FileSystem::remove(*file);
}

}  // namespace zindelo
