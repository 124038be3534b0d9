#pragma once
// The applications another ImageApps lists (GIO's by default), none of them
// started, nor the file manager: a headless run has nobody at the screen to
// see them, and a script run must not leave windows behind. A hand-off is
// logged and succeeds; the shared file stays in the share folder.

#include <memory>

#include "platform/native/GioImageApps.h"

namespace zindelo {

class UnstartedImageApps : public ImageApps {
 public:
  explicit UnstartedImageApps(std::unique_ptr<ImageApps> listed = std::make_unique<GioImageApps>())
      : listed_(std::move(listed)) {}

  std::vector<ShareTarget> list() const override { return listed_->list(); }
  Result<void> open(const std::string& appId, const std::filesystem::path& file) override;
  Result<void> showFolder(const std::filesystem::path& folder) override;

 private:
  std::unique_ptr<ImageApps> listed_;
};

}  // namespace zindelo
