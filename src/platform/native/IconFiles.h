#pragma once
// Finds and loads the icon a share target names (ShareTarget::icon): an
// absolute path is that file; a themed name is NAME.png in the first of the
// icon folders that has it (the hicolor theme's sizes from the one a tile
// shows best down to the smallest worth showing, then the pixmaps folder).
// Only PNG and JPEG load; a name that is an SVG alone, or a file that does not
// decode, is not found, and the caller shows an icon of its own instead.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/render/Texture.h"

namespace zindelo {

class IconFiles {
 public:
  // The desktop's icon folders, in the order they are searched.
  static std::vector<std::filesystem::path> systemFolders();

  explicit IconFiles(std::vector<std::filesystem::path> folders = systemFolders())
      : folders_(std::move(folders)) {}

  // The file for `icon`; none for an empty name, a themed name that is not a plain file name
  // (it would reach outside the folders), or one no folder has.
  std::optional<std::filesystem::path> find(const std::string& icon) const;
  // The found file as a texture; fails naming why.
  Result<std::shared_ptr<Texture>> load(const std::string& icon) const;

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace zindelo
