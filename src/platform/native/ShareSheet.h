#pragma once
// The share sheet: hands a picture to another application. A component finds
// it with context().service<ShareSheet>() (null when the run has none) and
// shows targets() for the user to choose from; the last target always opens
// the folder that holds the shared file. share() writes the picture as a PNG
// into the share folder (ShareFolder) and hands that file to the chosen
// target. A hand-off that fails removes the file again, so failed shares
// leave nothing behind.
// Backends: DesktopShareSheet (the desktop's applications that open PNG
// files), TestShareSheet (the tests' double). Main thread only: the picture
// may be read back from the GPU.

#include <filesystem>
#include <functional>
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

  // Told how a share ended: the file handed over, or the reason it failed.
  using Completion = std::function<void(const Result<std::filesystem::path>&)>;

  explicit ShareSheet(ShareFolder folder) : folder_(std::move(folder)) {}
  virtual ~ShareSheet() = default;
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  // The applications, then the album folder.
  std::vector<ShareTarget> targets() const;

  // Fails, naming why, for a target not in targets(), a picture that cannot be written, and a
  // target that cannot be started. `done`, if given, is told the same result before this returns.
  Result<std::filesystem::path> share(const Texture& image, const std::string& targetId,
                                      const Completion& done = {});

  const ShareFolder& folder() const { return folder_; }

 protected:
  virtual std::vector<ShareTarget> applications() const = 0;
  // Gives the written `file` to `target` (the album folder entry included).
  virtual Result<void> hand(const ShareTarget& target, const Texture& image,
                            const std::filesystem::path& file) = 0;

 private:
  Result<std::filesystem::path> shareTo(const Texture& image, const std::string& targetId);

  ShareFolder folder_;
};

}  // namespace zindelo
