#pragma once
// The gallery plug-in on the desktop (native::kGalleryClass): albums are
// folders of the user's Pictures folder, and the media index is the app's
// own (MediaIndex). Its static methods:
//   GetFilePath(album: string) -> string: the album folder, made if missing.
//   MediaScanFile(activity: object, path: string): indexes a PNG or JPEG that
//     lies in an album; any other file fails.
//   Browse(title: string, outputFileName: string, maxSize: int): opens the
//     desktop's file chooser titled `title` where the gallery has one
//     (FileChooser), else the in-app picker (GalleryPicker); the answer is a
//     reply, OnPickComplete(path) or OnFailure(message). The other two
//     arguments are not used here.
//   OpenCamera(): takes a still with the camera (StillCamera), writes it
//     whole or not at all as a PNG into the camera folder, named
//     kStillBaseName_yyyyMMddHHmmss.png like the photos (a second still in
//     the same second gets "_2", and so on), and replies OnPickComplete(path);
//     no picture or a failed write replies OnFailure(why), with no file left.
// Replies go to the scene object named at construction, from whatever thread
// the answer comes on (NativeBridge::reply queues them).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/WallClock.h"
#include "platform/native/FileChooser.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/NativeClass.h"
#include "platform/native/PicturesFolder.h"
#include "platform/native/StillCamera.h"
#include "platform/render/Image.h"

namespace zindelo {

class DesktopGallery : public NativeClass {
 public:
  static constexpr const char* kNoCamera = "this gallery has no camera";
  static constexpr const char* kStillBaseName = "Zindlo";

  struct Settings {
    std::filesystem::path picturesFolder;
    std::filesystem::path indexFile;     // the MediaIndex database
    std::filesystem::path cameraFolder;  // OpenCamera's stills, made when the first is saved
    std::string replyObject;
  };

  // What the gallery reaches beyond its folders. The picker and the camera outlive it.
  struct Devices {
    GalleryPicker& picker;
    std::unique_ptr<FileChooser> chooser;  // none: Browse opens the picker
    StillCamera* camera = nullptr;         // none: OpenCamera answers kNoCamera
    std::unique_ptr<WallClock> clock;      // names the stills
  };

  DesktopGallery(Settings settings, Devices devices);

  Result<NativeValue> callStatic(NativeBridge& bridge, std::string_view method,
                                 const NativeArgs& args) override;
  Result<NativeValue> getStatic(NativeBridge& bridge, std::string_view field) override;

 private:
  Result<NativeValue> getFilePath(const NativeArgs& args);
  Result<NativeValue> mediaScanFile(const NativeArgs& args);
  Result<NativeValue> browse(NativeBridge& bridge, const NativeArgs& args);
  Result<NativeValue> openCamera(NativeBridge& bridge, const NativeArgs& args);
  // The still's file, or why there is none.
  Result<std::string> saveStill(const Result<Image>& still) const;
  // OnPickComplete(path) for a picked file, else OnFailure(why).
  NativeReply pickReply(const Result<std::string>& picked) const;
  // Opened at the first scan, so a data folder that cannot hold it fails only the scans.
  Result<MediaIndex*> index();
  // The albums a broken index is made again from.
  std::vector<MediaIndex::AlbumRoot> albumRoots() const;

  PicturesFolder pictures_;
  std::filesystem::path indexFile_;
  std::filesystem::path cameraFolder_;
  std::string replyObject_;
  Devices devices_;
  std::optional<MediaIndex> index_;
  // A still answered after the gallery went finds this expired and answers nobody.
  std::shared_ptr<DesktopGallery*> self_ = std::make_shared<DesktopGallery*>(this);
};

}  // namespace zindelo
