#pragma once
// Turns what one scene camera sees into the photo: a render of that camera
// into a target of the screen's shape at the photo's size (PhotoSize: as sharp
// as the camera picture on show allows, never less than the screen), copied
// into one 24-bit RGB texture that every render of that size reuses, announced
// through ScreenCaptureFinished. Around it, the
// helpers for the temporary photo file in the persistent data folder, and
// the share panel: a fresh render previewed in a side window that saves the
// photo into the gallery album (through ImagePickAndSave) or shares it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "output/PhotoFileWriter.h"
#include "platform/core/Event.h"
#include "platform/core/Registry.h"
#include "platform/core/Result.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace zindelo {

class ImagePickAndSave;
class MaskUIController;
class Renderer;
class UiImage;

class PhotoController : public Component {
  ZINDELO_COMPONENT(PhotoController);

 public:
  using CaptureFinished = Event<std::shared_ptr<Texture>>::Handler;

  // What the screen is told of a share that is not offered, a fixed text.
  static constexpr const char* kShareDiskFull = "Could not share the photo: the disk is full";
  static constexpr const char* kShareFailed = "Could not share the photo";
  static Event<std::string> ShareFailed;

  // Raised once at the end of every render, with the photo texture itself.
  // Handlers bound to a component go with it, so a scene's subscribers end with the scene.
  static Event<std::shared_ptr<Texture>> ScreenCaptureFinished;
  // The temporary photo file in the persistent data folder.
  static constexpr const char* STATISTIC_SCREENSHOT = "zindelo.png";
  // The controller that started last; reads as absent once its scene is gone.
  static Ref<PhotoController> instance;

  // The camera whose view is the photo: the preview through its filter, without the UI.
  const Ref<Camera>& targetCamera() const { return _TargetCamera; }
  // The last photo rendered, which Save and Share write; absent until the first render.
  const std::shared_ptr<Texture>& photo() const { return mTexture; }

  // The size of the camera picture the view shows, whose own pixels the photo keeps
  // (photoSizeFor); zero, the default, renders at the screen's size.
  void setCameraPictureSize(glm::ivec2 size) { cameraPictureSize_ = size; }

  // Returns at once; the render happens over the next two frames.
  void startRenderCameraForEdit();
  Routine RenderCameraTex();

  // Renders the view again and opens the share panel at once; the preview is set when the
  // panel has slid in.
  void StartRenderCameraForShare();
  void RenderCameraForShare();
  void GetRenderTexture(std::shared_ptr<Texture> tex);
  void ShowSharePanel();
  void HideSharePanel();
  void sharePanelShowTweenEnd();
  void sharePanelHideTweenEnd();
  // Into the album "Zindelo" once the storage permission is granted; asks for it otherwise.
  void savetogallay();
  void moreShareClicked();
  // Whether the share panel is out, or on its way in or out.
  bool isSharePanelShown() const;
  // Whether a save pressed for is still under way: its photo file is being written or waited for.
  bool isSaving() const;
  void OnSuccess(std::string msg);
  void OnError(std::string error);

  // The persistent data folder and "/"; empty while no controller has started.
  static std::string GetDefaultFilePath();
  // Whether `name` is a file in the persistent data folder.
  static bool IsFileExist(std::string_view name);
  static bool IsFileExistByPath(const std::filesystem::path& path);
  // Deletes `folder` + "//" + `name`, the same file as with one slash. A name that would reach
  // outside the folder (a path of its own, "..") is refused.
  static Result<void> DeleteFile(const std::filesystem::path& folder, std::string_view name);

 protected:
  void start() override;
  void enable() override;
  void disable() override;

 private:
  // The folder of the engine the last started controller runs in.
  static std::filesystem::path persistentDataFolder();
  // Draws the camera into a target of the photo's size and copies it into the photo texture,
  // both made anew when the size changed, then puts the camera and the renderer's read source
  // back.
  void renderInto(Renderer& renderer, Camera& camera);
  // OnSuccess listens to the bridge's saves exactly while this is enabled and the bridge known.
  void listenForSaves();
  void stopListeningForSaves();
  Routine SaveToAlbum();
  Routine moreshare();
  // Writes the temporary photo file unless it is there or being written, waits until it is or
  // its write failed, then does `then`; ends only when there is no photo at all.
  Routine withPhotoFile(void (PhotoController::*then)());
  bool startPhotoFileIfMissing();
  void saveToAlbum();
  void shareToSheet();

  Ref<Camera> _TargetCamera;
  std::shared_ptr<Texture> mTexture;
  Ref<UiImage> e_previewImage;
  Ref<MaskUIController> e_maskcontroller;
  Ref<SceneObject> m_contentObj;
  Ref<ImagePickAndSave> snapShot;
  std::shared_ptr<RenderTarget> renderTarget_;
  glm::ivec2 cameraPictureSize_{0, 0};
  bool listeningForSaves_ = false;
  std::vector<RoutineHandle> saves_;
  PhotoFileWriter photoFile_;
};

}  // namespace zindelo
