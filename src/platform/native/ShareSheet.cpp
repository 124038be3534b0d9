#include "platform/native/ShareSheet.h"

#include <algorithm>

#include "platform/io/FileSystem.h"

namespace zindelo {

std::vector<ShareTarget> ShareSheet::targets() const {
  std::vector<ShareTarget> offered = applications();
  offered.push_back({kAlbumFolderId, kAlbumFolderName, kAlbumFolderIcon});
  return offered;
}

Result<std::filesystem::path> ShareSheet::share(const Texture& image, const std::string& targetId,
                                                const Completion& done) {
  Result<std::filesystem::path> shared = shareTo(image, targetId);
  if (done) done(shared);
  return shared;
}

Result<std::filesystem::path> ShareSheet::shareTo(const Texture& image,
                                                  const std::string& targetId) {
  const std::vector<ShareTarget> offered = targets();
  auto target = std::ranges::find(offered, targetId, &ShareTarget::id);
  if (target == offered.end()) return Failure{"share: there is no share target '" + targetId + "'"};
  auto file = folder_.write(image.pixels());
  if (!file) return Failure{"share to " + target->displayName + ": " + file.error()};
  if (auto handed = hand(*target, image, *file); !handed) {
    // Nobody will open it now.
    (void)FileSystem::remove(*file);
    return Failure{"share to " + target->displayName + ": " + handed.error()};
  }
  return file;
}

}  // namespace zindelo
