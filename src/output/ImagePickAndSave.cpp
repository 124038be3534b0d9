/*
 * Turns picture requests into static calls on the gallery plug-in's class, and writes the files of
 * pictures made in the app itself. A capture or a caller's texture is encoded as PNG, named by the
 * clock and handed as bytes to the SaveToGallery overload that finds the album, checks the space,
 * writes and announces. Replies from the plug-in arrive through the On... methods and leave as
 * static events, shared by the instances of the class. Services are looked up at each use, while
 * the class handle is kept and checked again before it is used.
 */
#include "output/ImagePickAndSave.h"

#include <cmath>
#include <utility>

#include "output/CameraRender.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/SystemWallClock.h"
#include "platform/io/FileSystem.h"
#include "platform/io/FreeSpace.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/NativeRef.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"

namespace zindelo {

namespace {

constexpr const char* kCaptureAlbum = "ImagePickerAndSaver";
constexpr const char* kCaptureName = "screenShot.png";
constexpr std::string_view kNumberSlot = "{0}";

// The name without its picture extension; the tests are case-sensitive, and "jpeg" takes the
// character before it too (".jpeg").
std::string baseName(const std::string& filename) {
  // "shot.png" and "shot.jpeg" both give "shot"; a bare "jpeg" has no character before it to take
  // and gives an empty name. "shot.PNG" comes back whole, so its old extension stays inside the
  // new name.
  if (filename.ends_with(".png") || filename.ends_with(".jpg"))
    return filename.substr(0, filename.size() - 4);
  if (filename.ends_with("jpeg"))
    return filename.substr(0, filename.size() < 5 ? 0 : filename.size() - 5);
  return filename;
}

// One name in the album folder, never a way out of it.
bool isPlainFileName(const std::string& name) {
  // The explicit length 2 keeps the NUL in the set searched for; a view made from the bare literal
  // would stop at it and look for the slash alone. A NUL inside a name would cut the path short
  // where the system reads it as a C string.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

std::string withNumber(std::string pattern, int n) {
  const std::string number = std::to_string(n);
  // The search goes on behind the digits just put in, so each slot is replaced once: "a{0}_{0}"
  // with 12 becomes "a12_12".
  for (std::size_t at = pattern.find(kNumberSlot); at != std::string::npos;
       at = pattern.find(kNumberSlot, at + number.size())) {
    pattern.replace(at, kNumberSlot.size(), number);
  }
  return pattern;
}

}  // namespace

Event<std::string> ImagePickAndSave::PickCompleted;
Event<std::string> ImagePickAndSave::SaveCompleted;
Event<std::string> ImagePickAndSave::Failed;
Event<std::string> ImagePickAndSave::SaveFailed;
NativeObject ImagePickAndSave::mIps;

ZINDELO_REGISTER(ImagePickAndSave) {
  using S = ImagePickAndSave;
  // Overloaded members need the cast to say which one is meant. Overloads share one registered
  // name and differ by their parameters.
  r.operation("Browse", static_cast<void (S::*)()>(&S::Browse))
      .operation("Browse", static_cast<void (S::*)(std::string, std::string, int)>(&S::Browse))
      .operation("OpenCamera", &S::OpenCamera)
      .operation("Crop", &S::Crop)
      .operation("CaptureScreen", static_cast<void (S::*)()>(&S::CaptureScreen))
      .operation("CaptureScreen", static_cast<void (S::*)(Rect)>(&S::CaptureScreen))
      .operation("CaptureScreenWithNoUI",
                 static_cast<void (S::*)(Ref<Camera>)>(&S::CaptureScreenWithNoUI))
      .operation("CaptureScreenWithNoUI",
                 static_cast<void (S::*)(Ref<Camera>, Rect)>(&S::CaptureScreenWithNoUI))
      .operation("CaptureScreenByRect", &S::CaptureScreenByRect)
      .operation("SaveToGallery",
                 static_cast<void (S::*)(std::shared_ptr<Texture>, std::string, std::string)>(
                     &S::SaveToGallery))
      .operation("SaveToGallery",
                 static_cast<void (S::*)(std::vector<std::uint8_t>, std::string, std::string)>(
                     &S::SaveToGallery))
      .operation("SaveToGallery", static_cast<void (S::*)(std::string)>(&S::SaveToGallery))
      .operation("GetLocalPath", &S::GetLocalPath)
      .operation("SaveTextureToPC", &S::SaveTextureToPC)
      .operation("OnPickComplete", &S::OnPickComplete)
      .operation("OnSaveComplete", &S::OnSaveComplete)
      .operation("OnFailure", &S::OnFailure);
}

NativeObject ImagePickAndSave::IPS() {
  NativeBridge* bridge = context().service<NativeBridge>();
  if (!bridge) return {};
  // Kept for the process; a handle from an earlier run's bridge names nothing in this one.
  if (!bridge->namesClass(mIps, native::kGalleryClass)) {
    // A failed lookup stores the null handle over the old one, so a stale handle is never
    // returned.
    auto found = bridge->findClass(native::kGalleryClass);
    mIps = found ? *found : NativeObject{};
  }
  return mIps;
}

std::optional<std::pair<NativeBridge*, NativeObject>> ImagePickAndSave::plugin(
    std::string_view operation) {
  NativeBridge* bridge = context().service<NativeBridge>();
  // Read through IPS() rather than from mIps, so that a handle the current bridge does not know is
  // replaced before anyone calls with it.
  const NativeObject gallery = IPS();
  if (!bridge || gallery.handle == 0) {
    Log::error("ImagePickAndSave." + std::string(operation) +
               ": no gallery plug-in in this run; nothing done");
    return std::nullopt;
  }
  return std::pair{bridge, gallery};
}

void ImagePickAndSave::callPlugin(std::string_view method, const NativeArgs& args) {
  auto gallery = plugin(method);
  if (!gallery) return;
  // Only a failure to make the call shows here; the value returned is dropped.
  auto called = gallery->first->callStatic(gallery->second, method, args);
  if (!called) Log::error("ImagePickAndSave." + std::string(method) + ": " + called.error());
}

void ImagePickAndSave::Browse() {
  Browse("Select", "", 1024);
}

void ImagePickAndSave::Browse(std::string title, std::string outputFileName, int maxSize) {
  callPlugin(native::kBrowse,
             {std::move(title), std::move(outputFileName), static_cast<std::int32_t>(maxSize)});
}

void ImagePickAndSave::OpenCamera() {
  callPlugin(native::kOpenCamera, {});
}

std::optional<Rect> ImagePickAndSave::fitToScreen(Rect rect, glm::ivec2 screen) {
  // Negative values are mirrored, not clipped. On a 1080 x 1920 screen {-100, 1800, 300, 300}
  // becomes {100, 1800, 300, 300}; its far edge at 2100 passes 1920, so the height is cut to 120.
  rect = {std::abs(rect.x), std::abs(rect.y), std::abs(rect.width), std::abs(rect.height)};
  if (rect.x >= static_cast<float>(screen.x) || rect.y >= static_cast<float>(screen.y))
    return std::nullopt;
  if (rect.x + rect.width > static_cast<float>(screen.x))
    rect.width = static_cast<float>(screen.x) - rect.x;
  if (rect.y + rect.height > static_cast<float>(screen.y))
    rect.height = static_cast<float>(screen.y) - rect.y;
  // A texture needs a whole pixel each way.
  if (rect.width < 1 || rect.height < 1) return std::nullopt;
  // The result may hold fractions, which the captures truncate. A side of at least 1 still gives a
  // whole pixel then, and truncating start and size cannot push the far edge past the screen.
  return rect;
}

void ImagePickAndSave::CaptureScreen() {
  const glm::ivec2 screen = context().screenSize();
  // The full screen needs no fitting, so the routine starts with it directly.
  startRoutine(
      CaptureScreenByRect({0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}));
}

void ImagePickAndSave::CaptureScreen(Rect rect) {
  std::optional<Rect> fitted = fitToScreen(rect, context().screenSize());
  if (!fitted) {
    Log::error(kOutOfBounds);
    return;
  }
  startRoutine(CaptureScreenByRect(*fitted));
}

// Uses `rect` as it comes: it must lie on the screen and hold a whole pixel, which both
// CaptureScreen overloads see to before starting the routine. It is taken by value because the
// routine goes on after its caller has returned.
Routine ImagePickAndSave::CaptureScreenByRect(Rect rect) {
  co_await EndOfFrame{};
  Renderer* renderer = context().service<Renderer>();
  if (!renderer) {
    Log::warning("ImagePickAndSave: this run draws nothing, so there is no screen to capture");
    co_return;
  }
  auto texture =
      std::make_shared<Texture>(static_cast<int>(rect.width), static_cast<int>(rect.height),
                                TextureFormat::RGB24, "screen capture");
  // The finished screen, whatever another reader left as the source.
  const std::shared_ptr<RenderTarget> readSource = renderer->activeReadTarget();
  renderer->setActiveReadTarget(nullptr);
  // The size comes from the texture, already truncated to whole pixels, so the region read and the
  // room for it match exactly.
  renderer->readPixels(
      {static_cast<int>(rect.x), static_cast<int>(rect.y), texture->width(), texture->height()},
      *texture);
  // Put back straight after the read, so whoever had chosen a target of their own finds it still
  // in place.
  renderer->setActiveReadTarget(readSource);
  texture->apply();
  SaveToGallery(texture, kCaptureAlbum, kCaptureName);
}

void ImagePickAndSave::CaptureScreenWithNoUI(Ref<Camera> tarCam) {
  if (!tarCam) return;
  const glm::ivec2 screen = context().screenSize();
  captureWithNoUI(*tarCam, {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)});
}

void ImagePickAndSave::CaptureScreenWithNoUI(Ref<Camera> tarCam, Rect rect) {
  // The rectangle is judged before the camera, so a bad one is reported even when the camera is
  // gone; a good one without a camera does nothing.
  std::optional<Rect> fitted = fitToScreen(rect, context().screenSize());
  if (!fitted) {
    Log::error(kOutOfBounds);
    return;
  }
  if (tarCam) captureWithNoUI(*tarCam, *fitted);
}

// Renders the one camera into a target of its own, at once, without waiting for the end of the
// frame as CaptureScreenByRect does. `rect` must already be fitted to the screen.
void ImagePickAndSave::captureWithNoUI(Camera& camera, Rect rect) {
  Renderer* renderer = context().service<Renderer>();
  if (!renderer) {
    Log::warning("ImagePickAndSave: this run draws nothing, so no camera is captured");
    return;
  }
  const glm::ivec2 screen = context().screenSize();
  // As large as the screen even for a small rectangle, because `rect` counts in screen pixels:
  // {100, 200, 300, 400} on 1080 x 1920 draws the full view and copies a 300 x 400 piece of it.
  auto target = std::make_shared<RenderTarget>(screen.x, screen.y, 0, "capture without UI");
  auto texture =
      std::make_shared<Texture>(static_cast<int>(rect.width), static_cast<int>(rect.height),
                                TextureFormat::RGB24, "camera capture");
  CameraRender::copyInto(
      *renderer, camera, target,
      {static_cast<int>(rect.x), static_cast<int>(rect.y), texture->width(), texture->height()},
      *texture, static_cast<float>(context().time().time));
  SaveToGallery(texture, kCaptureAlbum, kCaptureName);
}

std::string ImagePickAndSave::timeStampedName(const std::string& filename) const {
  const WallClock* clock = context().service<WallClock>();
  // A run without a clock service falls back to the system's clock. The extension is fixed, since
  // the textures named here are encoded as PNG whatever the caller's name said.
  const LocalDateTime now = clock ? clock->now() : SystemWallClock().now();
  return baseName(filename) + "_" + now.timeStamp() + ".png";
}

void ImagePickAndSave::SaveToGallery(std::shared_ptr<Texture> image, std::string directoryName,
                                     std::string filename) {
  if (!image) {
    Log::error(kNoTexture);
    return;
  }
  auto encoded = PngCodec::encode(image->pixels());
  if (!encoded) {
    Log::error("ImagePickAndSave: the picture could not be encoded: " + encoded.error());
    return;
  }
  // The time stamp is added here only; the overload for bytes takes its file name as given, so
  // callers with bytes choose the full name and extension themselves.
  SaveToGallery(std::move(*encoded), std::move(directoryName), timeStampedName(filename));
}

void ImagePickAndSave::SaveToGallery(std::vector<std::uint8_t> mediaBytes,
                                     std::string directoryName, std::string filename) {
  if (mediaBytes.empty()) {
    Log::error(kNoBytes);
    return;
  }
  // An empty path covers a missing plug-in, a name that is not plain and an album the plug-in did
  // not give; all three end as the same message on the screen.
  const std::string path = GetLocalPath(std::move(directoryName), std::move(filename));
  if (path.empty()) {
    // GetLocalPath has said why.
    saveFailed(kPicturesUnwritable);
    return;
  }
  const std::filesystem::path album = std::filesystem::path(path).parent_path();
  const FreeSpace& space = FreeSpace::of(context());
  // Asked before writing, so a picture that clearly will not fit is refused without touching the
  // album.
  if (!space.roomFor(album, mediaBytes.size())) {
    Log::error("ImagePickAndSave: not saved: too little free space in " + album.string());
    saveFailed(kPicturesFull);
    return;
  }
  // Whole or not at all: a full disk leaves no half picture in the album. Never over an earlier
  // picture: a second save in the same second takes the name with "_2".
  auto written = FileSystem::writeNewFile(path, mediaBytes);
  if (!written) {
    // Measured again after the failure, since the space may have shrunk since the check above.
    // With 3 MB to write and 1 MB left the folder is called full; with enough left, or when the
    // space cannot be read, it is called unwritable.
    const std::optional<std::uintmax_t> left = space.available(album);
    Log::error("ImagePickAndSave: not saved: " + written.error());
    saveFailed(left && *left < mediaBytes.size() ? kPicturesFull : kPicturesUnwritable);
    return;
  }
  // In the album it is saved, even where the media index (in the data folder) cannot take it.
  const std::string saved = written->string();
  (void)announce(saved);
  if (SaveCompleted.hasSubscribers()) SaveCompleted.raise(saved);
  Log::info("Saved to gallery: " + saved);
}

void ImagePickAndSave::saveFailed(const char* text) {
  if (SaveFailed.hasSubscribers()) SaveFailed.raise(text);
}

bool ImagePickAndSave::announce(const std::string& path) {
  // plugin() has already logged the reason when it gives nothing, so no second line is needed.
  auto gallery = plugin(native::kMediaScanFile);
  if (!gallery) return false;
  if (auto scanned = mediaScan(*gallery->first, gallery->second, path); !scanned) {
    Log::error("ImagePickAndSave: " + path +
               " was not announced to the gallery: " + scanned.error());
    return false;
  }
  return true;
}

void ImagePickAndSave::SaveToGallery(std::string path) {
  // The file is already in place and announcing it is the whole job here, so a failure raises no
  // SaveCompleted. The overload for bytes differs: there the written file alone counts as saved.
  if (!announce(path)) return;
  if (SaveCompleted.hasSubscribers()) SaveCompleted.raise(path);
  Log::info("Saved to gallery: " + path);
}

Result<void> ImagePickAndSave::mediaScan(NativeBridge& bridge, NativeObject gallery,
                                         const std::string& path) {
  auto player = bridge.findClass(native::kPlayerClass);
  if (!player) return Failure{player.error()};
  // Each handle is wrapped as soon as it is obtained, so a failure in the next step still gives it
  // back. `gallery` is not wrapped: it is the handle IPS() keeps for later calls, and giving it
  // back here would take it from them.
  NativeRef playerRef(bridge, NativeValue{*player});
  auto activity = bridge.getStatic(*player, native::kCurrentActivity);
  if (!activity) return Failure{activity.error()};
  NativeRef activityRef(bridge, *activity);
  auto scanned = bridge.callStatic(gallery, native::kMediaScanFile, {activityRef.get(), path});
  if (!scanned) return Failure{scanned.error()};
  return {};
}

std::string ImagePickAndSave::GetLocalPath(std::string directoryName, std::string filename) {
  auto gallery = plugin(native::kGetFilePath);
  if (!gallery) return {};
  if (!isPlainFileName(filename)) {
    Log::error("ImagePickAndSave: '" + filename + "' is not a file name in an album");
    return {};
  }
  auto folder =
      gallery->first->callStatic(gallery->second, native::kGetFilePath, {std::move(directoryName)});
  // The call can fail or can return something other than text; both leave a null pointer here, and
  // the log line below tells them apart.
  const auto* folderPath = folder ? std::get_if<std::string>(&*folder) : nullptr;
  if (!folderPath) {
    Log::error("ImagePickAndSave: no album folder: " +
               (folder ? "GetFilePath gave " + describe(*folder) : folder.error()));
    return {};
  }
  // Without a slot the path is returned even when the file exists; when saving bytes, writeNewFile
  // settles such a clash.
  if (filename.find(kNumberSlot) == std::string::npos)
    return FileSystem::join(*folderPath, filename).string();
  // With "shot1.png" and "shot2.png" present, "shot{0}.png" gives "shot3.png". The name is only
  // found free, not reserved: nothing is created here.
  for (int n = 1;; ++n) {
    const std::filesystem::path candidate = FileSystem::join(*folderPath, withNumber(filename, n));
    if (!FileSystem::isFile(candidate)) return candidate.string();
  }
}

// Writes nothing itself: it looks for the file once a frame and reports it as saved when it
// appears. A file already there is reported without waiting a frame.
Routine ImagePickAndSave::SaveTextureToPC(std::string path) {
  while (!FileSystem::isFile(path)) co_await EndOfFrame{};
  if (SaveCompleted.hasSubscribers()) SaveCompleted.raise(path);
}

// This and the two methods below are reached by their registered names, so renaming one must leave
// its string in the registration as the plug-in expects it.
void ImagePickAndSave::OnPickComplete(std::string path) {
  if (PickCompleted.hasSubscribers()) PickCompleted.raise(std::move(path));
}

void ImagePickAndSave::OnSaveComplete(std::string path) {
  // The same event is raised by the saves above and by SaveTextureToPC, so a subscriber cannot
  // tell from it whether the plug-in or the app finished the file.
  if (SaveCompleted.hasSubscribers()) SaveCompleted.raise(std::move(path));
}

void ImagePickAndSave::OnFailure(std::string message) {
  if (Failed.hasSubscribers()) Failed.raise(std::move(message));
}

}  // namespace zindelo
