#pragma once
// How much a folder's disk still takes, asked before a photo, a shared copy
// or a clip is written, so a disk about to fill says so on screen rather than
// failing half-way. The app reads the file system (std::filesystem::space);
// a test hands the engine a FreeSpace of its own that says what it is told.
// A component finds it with context().service<FreeSpace>(), and reads the
// file system itself when the run has none (FreeSpace{}).

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zindelo {

class EngineContext;

class FreeSpace {
 public:
  // Kept free beyond what a write needs: the media index, the log and the desktop go on.
  static constexpr std::uintmax_t kMarginBytes = std::uintmax_t{16} << 20;

  virtual ~FreeSpace() = default;

  // The run's FreeSpace service, else one that reads the file system.
  static const FreeSpace& of(const EngineContext& context);

  // The bytes an unprivileged writer may still put on the disk of `folder` (or of its nearest
  // existing parent); none when it cannot be told.
  virtual std::optional<std::uintmax_t> available(const std::filesystem::path& folder) const;

  // Whether a file of `bytes` fits into `folder` with room to spare: twice its size (the
  // temporary copy beside the old file while it is put in place) and kMarginBytes. A disk whose
  // free space cannot be told is taken as roomy: the write itself then tells.
  bool roomFor(const std::filesystem::path& folder, std::uintmax_t bytes) const;
};

}  // namespace zindelo
