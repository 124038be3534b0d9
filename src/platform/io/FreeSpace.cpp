/*
 * Finds the free bytes on a folder's disk and judges from them whether a write fits, letting an
 * unknown figure pass.
 */
#include "platform/io/FreeSpace.h"

#include <system_error>

#include "platform/core/EngineContext.h"

namespace zindelo {

const FreeSpace& FreeSpace::of(const EngineContext& context) {
  static const FreeSpace fileSystem;
  const FreeSpace* injected = context.service<FreeSpace>();
  return injected ? *injected : fileSystem;
}

std::optional<std::uintmax_t> FreeSpace::available(const std::filesystem::path& folder) const {
  // A folder that is still to be made is on its parent's disk.
  std::filesystem::path existing = folder;
  std::error_code ec;
  while (!existing.empty() && !std::filesystem::exists(existing, ec)) {
    // A root is its own parent, so without this stop a root that is not found would loop forever.
    if (existing == existing.parent_path()) break;
    existing = existing.parent_path();
  }
  // A relative path of which no part exists ends up empty here.
  if (existing.empty()) return std::nullopt;
  const std::filesystem::space_info space = std::filesystem::space(existing, ec);
  if (ec || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return space.available;
}

bool FreeSpace::roomFor(const std::filesystem::path& folder, std::uintmax_t bytes) const {
  const std::optional<std::uintmax_t> free = available(folder);
  // A 10 MiB file needs 2 * 10 + 16 = 36 MiB free.
  return !free || *free >= 2 * bytes + kMarginBytes;
}

}  // namespace zindelo
