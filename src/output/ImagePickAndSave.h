#pragma once
// The app's link to the gallery plug-in (native::kGalleryClass) through the
// native class bridge: picking a picture (gallery or camera), saving
// pictures into a named album under a time-stamped PNG name and announcing
// them to the media index, and screen captures with or without the UI.
// The plug-in answers later, by name, on the scene object that carries this
// component (native::kGalleryReplyObject); each answer becomes an event.
// Nothing is waited for and nothing is kept but the plug-in's handle.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Rect.h"
#include "platform/core/Registry.h"
#include "platform/native/NativeValue.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace zindelo {

class NativeBridge;

class ImagePickAndSave : public Component {
  ZINDELO_COMPONENT(ImagePickAndSave);

 public:
  static constexpr const char* kOutOfBounds =
      "Error: the capture rect is out of the bounds ,please check it ";
  static constexpr const char* kNoTexture =
      "Texture2d image in SaveToGallery Func is null or empty!";
  static constexpr const char* kNoBytes = "image bytes in SaveToGallery Func is null or empty!";
  // What SaveFailed tells the screen.
  static constexpr const char* kPicturesFull =
      "Could not save the photo: the Pictures folder is full";
  static constexpr const char* kPicturesUnwritable =
      "Could not save the photo: the Pictures folder cannot be written";

  // Raised only when they have subscribers; handlers bound to a component end with it.
  static Event<std::string> PickCompleted;  // the picked picture's file path
  static Event<std::string> SaveCompleted;  // the saved file's path
  static Event<std::string> Failed;         // the plug-in's message
  // A picture that did not reach the album, with the fixed text for the screen (kPicturesFull,
  // kPicturesUnwritable).
  static Event<std::string> SaveFailed;

  // The plug-in's class handle, made on first read and kept; the null handle when the run has no
  // bridge or the bridge no plug-in.
  NativeObject IPS();

  void Browse();
  void Browse(std::string title, std::string outputFileName, int maxSize);
  void OpenCamera();
  void Crop() {}

  void CaptureScreen();
  void CaptureScreen(Rect rect);
  void CaptureScreenWithNoUI(Ref<Camera> tarCam);
  void CaptureScreenWithNoUI(Ref<Camera> tarCam, Rect rect);
  // Reads the finished screen, UI included, at the end of the frame.
  Routine CaptureScreenByRect(Rect rect);

  // Never over an earlier picture: a name already taken (two saves in one second) gets "_2",
  // "_3", ... before its extension; SaveCompleted tells the name written.
  void SaveToGallery(std::shared_ptr<Texture> image, std::string directoryName,
                     std::string filename);
  void SaveToGallery(std::vector<std::uint8_t> mediaBytes, std::string directoryName,
                     std::string filename);
  void SaveToGallery(std::string path);
  // The album's path for `filename`; with "{0}" in it, the first free numbered name from 1 up.
  // Empty, with an error line, when the plug-in gives no album or the name is no file name.
  std::string GetLocalPath(std::string directoryName, std::string filename);
  Routine SaveTextureToPC(std::string path);

  void OnPickComplete(std::string path);
  void OnSaveComplete(std::string path);
  void OnFailure(std::string message);

  // The rectangle a capture may take of a screen of `screen` pixels: absolute values, cut back at
  // the right and top edges; none when it starts at or past them or holds no whole pixel.
  static std::optional<Rect> fitToScreen(Rect rect, glm::ivec2 screen);
  // The name a picture saved from a texture gets: `filename` less ".png", ".jpg" or "jpeg" (case
  // counts), "_", the local time "yyyyMMddHHmmss", ".png".
  std::string timeStampedName(const std::string& filename) const;

 private:
  // The bridge and the plug-in's handle, or none after one error line naming `operation`.
  std::optional<std::pair<NativeBridge*, NativeObject>> plugin(std::string_view operation);
  // Tells SaveFailed `text`.
  void saveFailed(const char* text);
  // Has the plug-in index `path`; false after one error line.
  bool announce(const std::string& path);
  // Has the plug-in media-scan `path` with the app's activity; the handles go back on every path.
  Result<void> mediaScan(NativeBridge& bridge, NativeObject gallery, const std::string& path);
  // Asks the plug-in to start `method`; its answer comes later by reply.
  void callPlugin(std::string_view method, const NativeArgs& args);
  void captureWithNoUI(Camera& camera, Rect rect);

  static NativeObject mIps;
};

}  // namespace zindelo
