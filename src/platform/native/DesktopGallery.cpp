/*
 * Serves the gallery's static calls by matching the method name and handing the arguments to one
 * handler, which unpacks them before it does anything else. Album lookup and media scan answer in
 * the returned value. Browse and camera return an empty value, and their outcome travels through
 * the bridge as a reply, which may come later. Both kinds of picture answer are shaped by
 * pickReply, while scans share one index that is opened on demand.
 */
#include "platform/native/DesktopGallery.h"

#include <chrono>
#include <utility>

#include "platform/io/FileSystem.h"
#include "platform/native/ImageHeader.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"
#include "platform/render/PngCodec.h"

namespace zindelo {

namespace {

// Whole seconds since the system clock's epoch, the fraction cut off. This is the time stored with
// a scanned picture; devices_.clock only names the stills.
std::int64_t secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

DesktopGallery::DesktopGallery(Settings settings, Devices devices)
    : pictures_(std::move(settings.picturesFolder)),
      indexFile_(std::move(settings.indexFile)),
      cameraFolder_(std::move(settings.cameraFolder)),
      replyObject_(std::move(settings.replyObject)),
      devices_(std::move(devices)) {
  // Opened once at start, so a broken index is made again from the albums before anything else
  // opens it without knowing them. Closed again: the gallery holds it only while it records. A
  // failure here is met again, and reported, at the first use.
  (void)MediaIndex::open(indexFile_, albumRoots());
}

// Both places that open the index pass this list, so a rebuild at start and one at a later scan
// cover the same albums.
std::vector<MediaIndex::AlbumRoot> DesktopGallery::albumRoots() const {
  return {{pictures_.root(), MediaKind::Picture}};
}

Result<NativeValue> DesktopGallery::callStatic(NativeBridge& bridge, std::string_view method,
                                               const NativeArgs& args) {
  if (method == native::kGetFilePath) return getFilePath(args);
  if (method == native::kMediaScanFile) return mediaScanFile(args);
  if (method == native::kBrowse) return browse(bridge, args);
  if (method == native::kOpenCamera) return openCamera(bridge, args);
  return Failure{std::string(native::kGalleryClass) + " has no static method '" +
                 std::string(method) + "'"};
}

Result<NativeValue> DesktopGallery::getStatic(NativeBridge&, std::string_view field) {
  return Failure{std::string(native::kGalleryClass) + " has no static field '" +
                 std::string(field) + "'"};
}

Result<NativeValue> DesktopGallery::getFilePath(const NativeArgs& args) {
  auto unpacked = unpackArgs<std::string>(native::kGetFilePath, args);
  if (!unpacked) return Failure{unpacked.error()};
  auto folder = pictures_.album(std::get<0>(*unpacked));
  if (!folder) return Failure{std::string(native::kGetFilePath) + ": " + folder.error()};
  // An album folder that is a link out of the Pictures folder would have photos written wherever
  // it points.
  if (auto inside = FileSystem::checkDirectlyIn(*folder, pictures_.root()); !inside) {
    return Failure{std::string(native::kGetFilePath) + ": " + inside.error()};
  }
  return NativeValue{folder->string()};
}

// The checks run in order: the album, the bytes, the image header, and only then the index. A file
// outside the albums is therefore refused before it is read, and one that is no picture never
// opens the database. The activity object is unpacked but its value is not used.
Result<NativeValue> DesktopGallery::mediaScanFile(const NativeArgs& args) {
  auto unpacked = unpackArgs<NativeObject, std::string>(native::kMediaScanFile, args);
  if (!unpacked) return Failure{unpacked.error()};
  const std::filesystem::path path = std::get<1>(*unpacked);
  auto refused = [&](const std::string& why) -> Result<NativeValue> {
    return Failure{std::string(native::kMediaScanFile) + ": " + path.string() + ": " + why};
  };
  auto album = pictures_.albumOf(path);
  if (!album) return refused(album.error());
  auto bytes = FileSystem::readAllBytes(path);
  if (!bytes) return refused(bytes.error());
  auto header = readImageHeader(*bytes);
  if (!header) return refused(header.error());
  auto opened = index();
  if (!opened) return refused(opened.error());
  // The canonical path has links and ".." resolved, so one file reached by two spellings is
  // recorded under one path.
  MediaEntry entry{std::filesystem::canonical(path).string(),
                   *album,
                   static_cast<std::int64_t>(bytes->size()),
                   header->width,
                   header->height,
                   secondsNow()};
  if (auto added = (*opened)->add(entry); !added) {
    // Opened anew at the next scan: a database opened on a read-only disk stays read-only after
    // the disk takes writes again.
    index_.reset();
    return refused(added.error());
  }
  return NativeValue{};
}

Result<NativeValue> DesktopGallery::browse(NativeBridge& bridge, const NativeArgs& args) {
  auto unpacked = unpackArgs<std::string, std::string, std::int32_t>(native::kBrowse, args);
  if (!unpacked) return Failure{unpacked.error()};
  if (!devices_.chooser) {
    // When open() hands back a reply at once, it is passed on here; otherwise this call sends
    // none.
    if (auto closed = devices_.picker.open(replyObject_)) bridge.reply(std::move(*closed));
    return NativeValue{};
  }
  // The chooser goes with the gallery, before the bridge that owns both.
  devices_.chooser->choosePicture(
      std::get<0>(*unpacked),
      [this, &bridge](const Result<std::string>& picked) { bridge.reply(pickReply(picked)); });
  return NativeValue{};
}

Result<NativeValue> DesktopGallery::openCamera(NativeBridge& bridge, const NativeArgs& args) {
  auto unpacked = unpackArgs<>(native::kOpenCamera, args);
  if (!unpacked) return Failure{unpacked.error()};
  if (!devices_.camera) {
    // A missing camera is answered by a reply and not by a failed call, so the caller hears of it
    // the same way as of a still that went wrong.
    bridge.reply(pickReply(Failure{kNoCamera}));
    return NativeValue{};
  }
  // The camera outlives the gallery, so its callback must not hold a plain `this`. The bridge,
  // too, is touched only after the lock succeeds.
  std::weak_ptr<DesktopGallery*> alive = self_;
  devices_.camera->takeStill([alive, &bridge](const Result<Image>& still) {
    if (auto self = alive.lock()) bridge.reply((*self)->pickReply((*self)->saveStill(still)));
  });
  return NativeValue{};
}

// The camera's own error passes through unchanged, while later failures get a prefix saying the
// picture was not saved. Encoding comes before the folder is made, so a still that cannot be
// encoded leaves no empty camera folder behind.
Result<std::string> DesktopGallery::saveStill(const Result<Image>& still) const {
  if (!still) return Failure{still.error()};
  auto refused = [](const std::string& why) -> Result<std::string> {
    return Failure{"the camera picture was not saved: " + why};
  };
  auto png = PngCodec::encode(*still);
  if (!png) return refused(png.error());
  if (auto made = FileSystem::createDirectories(cameraFolder_); !made) return refused(made.error());
  const std::filesystem::path file = cameraFolder_ / (std::string(kStillBaseName) + "_" +
                                                      devices_.clock->now().timeStamp() + ".png");
  auto written = FileSystem::writeNewFile(file, *png);
  if (!written) return refused(written.error());
  // The path comes from the write and not from `file`, since a second still in the same second is
  // stored under a name with "_2" added.
  return written->string();
}

NativeReply DesktopGallery::pickReply(const Result<std::string>& picked) const {
  if (!picked) return {replyObject_, std::string(native::kOnFailure), picked.error()};
  return {replyObject_, std::string(native::kOnPickComplete), *picked};
}

// A failed open leaves index_ empty, so the next scan tries again. The returned pointer leads into
// index_ and is good only until mediaScanFile resets it after a failed add; fetch it anew for each
// scan.
Result<MediaIndex*> DesktopGallery::index() {
  if (!index_) {
    auto opened = MediaIndex::open(indexFile_, albumRoots());
    if (!opened) return Failure{opened.error()};
    index_.emplace(std::move(*opened));
  }
  return &*index_;
}

}  // namespace zindelo
