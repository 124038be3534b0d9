#pragma once
// The folder shared pictures are written to before another application opens
// them: one PNG per share, named by the moment ("zindelo-20240305140709.png",
// then "-2", "-3" within the same second), never over an earlier file, which
// its application may still be reading. The files stay: when an application
// is done with one is not told.

#include <filesystem>
#include <memory>

#include "platform/core/Result.h"
#include "platform/core/WallClock.h"
#include "platform/render/Image.h"

namespace zindelo {

class ShareFolder {
 public:
  // Names past this many in one second are refused rather than searched for.
  static constexpr int kMaxNamesPerSecond = 1000;

  ShareFolder(std::filesystem::path folder, std::unique_ptr<WallClock> clock);

  const std::filesystem::path& path() const { return folder_; }

  // Writes `picture` whole or not at all, the folder made if missing; the file written.
  Result<std::filesystem::path> write(const Image& picture) const;

 private:
  Result<std::filesystem::path> freeName() const;

  std::filesystem::path folder_;
  std::unique_ptr<WallClock> clock_;
};

}  // namespace zindelo
