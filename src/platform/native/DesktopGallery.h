#pragma once
// The gallery plug-in on the desktop (native::kGalleryClass): albums are
// folders of the user's Pictures folder, and the media index is the app's
// own (MediaIndex). Its static methods:
//   GetFilePath(album: string) -> string: the album folder, made if missing.
//   MediaScanFile(activity: object, path: string): indexes a PNG or JPEG that
//     lies in an album; any other file fails.
//   Browse(title: string, outputFileName: string, maxSize: int): opens the
//     picker (GalleryPicker); its answer is a reply, OnPickComplete(path) or
//     OnFailure(message). The title and the two others are not used here.
//   OpenCamera(): answers OnFailure, as this desktop gallery takes no pictures.
// Replies go to the scene object named at construction.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/native/GalleryPicker.h"
#include "platform/native/MediaIndex.h"
#include "platform/native/NativeClass.h"
#include "platform/native/PicturesFolder.h"

namespace zindelo {

class DesktopGallery : public NativeClass {
 public:
  static constexpr const char* kNoCamera = "no camera picture yet";

  struct Settings {
    std::filesystem::path picturesFolder;
    std::filesystem::path indexFile;  // the MediaIndex database
    std::string replyObject;
  };

  // The picker outlives the gallery.
  DesktopGallery(Settings settings, GalleryPicker& picker);

  Result<NativeValue> callStatic(NativeBridge& bridge, std::string_view method,
                                 const NativeArgs& args) override;
  Result<NativeValue> getStatic(NativeBridge& bridge, std::string_view field) override;

 private:
  Result<NativeValue> getFilePath(const NativeArgs& args);
  Result<NativeValue> mediaScanFile(const NativeArgs& args);
  Result<NativeValue> browse(NativeBridge& bridge, const NativeArgs& args);
  Result<NativeValue> openCamera(NativeBridge& bridge, const NativeArgs& args);
  // Opened at the first scan, so a data folder that cannot hold it fails only the scans.
  Result<MediaIndex*> index();

  PicturesFolder pictures_;
  std::filesystem::path indexFile_;
  std::string replyObject_;
  GalleryPicker& picker_;
  std::optional<MediaIndex> index_;
};

}  // namespace zindelo
