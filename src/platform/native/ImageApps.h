#pragma once
// The desktop's applications that open PNG files, and the file manager: what
// DesktopShareSheet hands shared pictures to. GioImageApps is the real one;
// tests put one in its place that starts nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/native/ShareTarget.h"

namespace zindelo {

class ImageApps {
 public:
  ImageApps() = default;
  virtual ~ImageApps() = default;
  ImageApps(const ImageApps&) = delete;
  ImageApps& operator=(const ImageApps&) = delete;

  // The installed applications that open PNG files, as share targets; their ids name them to
  // open().
  virtual std::vector<ShareTarget> list() const = 0;
  // Starts the application `appId` (one that list() gives) on `file`.
  virtual Result<void> open(const std::string& appId, const std::filesystem::path& file) = 0;
  // Shows `folder` in the desktop's default application for folders.
  virtual Result<void> showFolder(const std::filesystem::path& folder) = 0;
};

}  // namespace zindelo
