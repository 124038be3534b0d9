/*
 * Lists the applications and hands the shared file to the chosen target. The album folder's id is
 * tested first because it stands for no application: it shows the file's parent folder, and other
 * ids go to ImageApps::open().
 */
#include "platform/native/DesktopShareSheet.h"

#include <utility>

namespace zindelo {

DesktopShareSheet::DesktopShareSheet(ShareFolder folder, std::unique_ptr<ImageApps> apps)
    : ShareSheet(std::move(folder)), apps_(std::move(apps)) {}

std::vector<ShareTarget> DesktopShareSheet::applications() const {
  return apps_->list();
}

Result<void> DesktopShareSheet::hand(const ShareTarget& target, const Texture&,
                                     const std::filesystem::path& file) {
  if (target.id == kAlbumFolderId) return apps_->showFolder(file.parent_path());
  return apps_->open(target.id, file);
}

}  // namespace zindelo
