#pragma once
// The applications that open PNG files, as GIO knows them from the desktop's
// application files and MIME associations. They are started through GIO with
// the file itself (a GFile), never through a shell or a command line built
// from strings, so no file name can become a command.

#include "platform/native/ImageApps.h"

namespace zindelo {

class GioImageApps : public ImageApps {
 public:
  static constexpr const char* kPngType = "image/png";

  std::vector<ShareTarget> list() const override;
  Result<void> open(const std::string& appId, const std::filesystem::path& file) override;
  Result<void> showFolder(const std::filesystem::path& folder) override;
};

}  // namespace zindelo
