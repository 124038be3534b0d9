#pragma once
// The share sheet on a desktop: the applications that open PNG files
// (ImageApps, GIO's by default), each started on the shared file, and the
// album folder entry, which shows the share folder in the file manager.

#include <memory>

#include "platform/native/GioImageApps.h"
#include "platform/native/ShareSheet.h"

namespace zindelo {

class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(ShareFolder folder,
                             std::unique_ptr<ImageApps> apps = std::make_unique<GioImageApps>());

 protected:
  std::vector<ShareTarget> applications() const override;
  Result<void> hand(const ShareTarget& target, const Texture& image,
                    const std::filesystem::path& file) override;

 private:
  std::unique_ptr<ImageApps> apps_;
};

}  // namespace zindelo
