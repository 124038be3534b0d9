#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zindelo {

// Finds a resource named without extension ("Sticker/sticker_16") under a list of resource roots.
// Names come from scene files and operator-supplied folders, so a name is confined to its root:
// it can neither climb out lexically nor through a symbolic link.
class ResourcePath {
 public:
  // Roots are tried in order and, within a root, extensions in order; the first regular file wins.
  // Returns the file's canonical path, so a later open sees the file that was checked. Roots that
  // don't exist are skipped.
  static std::optional<std::filesystem::path> resolve(
      std::string_view name, const std::vector<std::filesystem::path>& roots,
      const std::vector<std::string>& extensions);

  // A relative, "/"-separated name: no empty, "." or ".." segment, no backslash, no NUL.
  static bool isValidName(std::string_view name);
};

}  // namespace zindelo
