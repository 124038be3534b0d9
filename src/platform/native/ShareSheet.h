#pragma once
// The share sheet: hands a picture to another application. A component finds
// it with context().service<ShareSheet>() (null when the run has none) and
// shows targets() for the user to choose from; the last target always opens
// the folder that holds the shared file. share() writes the picture as a PNG
// into the share folder (ShareFolder) and hands that file to the chosen
// target. A hand-off that fails removes the file again, so failed shares
// leave nothing behind; the copies of earlier shares go once no longer
// wanted (ShareFolder::removeOldCopies, at each share and at start). shareImage() is the app's way
// in: it offers the picture, and the user's choice of target (choose) or cancel() ends the offer;
// whatever shows the offer (the share sheet panel, a script) asks offer() for it. Backends:
// DesktopShareSheet (the desktop's applications that open PNG files), TestShareSheet (the tests'
// double). Main thread only: the picture may be read back from the GPU.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/native/ShareFolder.h"
#include "platform/native/ShareTarget.h"
#include "platform/render/Texture.h"

namespace zindelo {

class ShareSheet {
 public:
  static constexpr const char* kAlbumFolderId = "album-folder";
  static constexpr const char* kAlbumFolderName = "Open the album folder";
  static constexpr const char* kAlbumFolderIcon = "folder";
  static constexpr const char* kCancelled = "the share was cancelled";
  static constexpr const char* kNoPicture = "there is no picture to share";

  // Told how a share ended: the file handed over, or the reason it failed.
  using Completion = std::function<void(const Result<std::filesystem::path>&)>;

  // The earlier runs' copies that are no longer wanted go (ShareFolder::removeOldCopies).
  explicit ShareSheet(ShareFolder folder);
  virtual ~ShareSheet() = default;
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  // The applications, then the album folder.
  std::vector<ShareTarget> targets() const;

  // Fails, naming why, for a target not in targets(), a picture that cannot be written, and a
  // target that cannot be started. `done`, if given, is told the same result before this returns.
  Result<std::filesystem::path> share(const Texture& image, const std::string& targetId,
                                      const Completion& done = {});

  // Offers `image` until a target is chosen or the offer is cancelled; `done`, if given, is told
  // how it ended. One offer at a time: a new one cancels the open one. Without a picture there is
  // nothing to offer, and `done` is told so at once.
  void shareImage(std::shared_ptr<Texture> image, Completion done = {});
  // The offered picture; null while no offer is open.
  const std::shared_ptr<Texture>& offer() const { return offered_; }
  // Shares the offered picture to `targetId` and ends the offer with that share's result. A target
  // not in targets() fails and leaves the offer open, as nothing was tried and the picture is
  // still waiting for a choice; so does a call while no offer is open.
  Result<std::filesystem::path> choose(const std::string& targetId);
  // Ends the open offer, telling its completion kCancelled; nothing happens without one.
  void cancel();

  const ShareFolder& folder() const { return folder_; }

 protected:
  virtual std::vector<ShareTarget> applications() const = 0;
  // Gives the written `file` to `target` (the album folder entry included).
  virtual Result<void> hand(const ShareTarget& target, const Texture& image,
                            const std::filesystem::path& file) = 0;

 private:
  Result<std::filesystem::path> shareTo(const Texture& image, const std::string& targetId);

  ShareFolder folder_;
  std::shared_ptr<Texture> offered_;
  Completion offerDone_;
};

}  // namespace zindelo
