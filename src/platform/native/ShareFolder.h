#pragma once
// The folder shared pictures are written to before another application opens
// them: one PNG per share, named by the moment ("zindelo-20240305140709.png",
// then "-2", "-3" within the same second), never over an earlier file, which
// its application may still be reading. When an application is done with
// one is not told, so a copy stays while it may still be wanted: removeOldCopies
// (at each share and when the share sheet is made, at start) takes out the
// copies older than kKeepSeconds and those past the newest kKeepNewest, and
// nothing else in the folder. An application started on a copy has opened it
// within that time; one still reading it keeps its open file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Result.h"
#include "platform/core/WallClock.h"
#include "platform/render/Image.h"

namespace zindelo {

class ShareFolder {
 public:
  ShareFolder(std::filesystem::path folder, std::unique_ptr<WallClock> clock);

  const std::filesystem::path& path() const { return folder_; }

  static constexpr std::int64_t kKeepSeconds = 3600;
  static constexpr std::size_t kKeepNewest = 20;

  // Writes `picture` whole or not at all, the folder made if missing; the file written.
  Result<std::filesystem::path> write(const Image& picture) const;

  // Removes the shared copies (regular files named as write() names them) older than
  // kKeepSeconds or past the newest kKeepNewest, never `keep`; how many went.
  std::size_t removeOldCopies(const std::filesystem::path& keep = {}) const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<WallClock> clock_;
};

}  // namespace zindelo
