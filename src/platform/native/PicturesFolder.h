#pragma once
// The user's Pictures folder and the albums in it, one folder per album
// name; the Videos folder holds its albums the same way. An album name is
// one plain folder name: it cannot lead out of its folder.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/io/AppPaths.h"

namespace zindelo {

class PicturesFolder {
 public:
  explicit PicturesFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // The XDG pictures folder: XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when
  // unset), as xdg-user-dir reads it; ~/Pictures when it names none or the home folder itself.
  static std::filesystem::path userPictures(const AppPaths::EnvLookup& env);
  // The XDG videos folder the same way: XDG_VIDEOS_DIR, else ~/Videos.
  static std::filesystem::path userVideos(const AppPaths::EnvLookup& env);

  const std::filesystem::path& root() const { return root_; }
  // The album's folder, made with the Pictures folder if missing. Refuses an empty name, ".",
  // "..", and a name with a slash or a NUL (an absolute name has a slash).
  Result<std::filesystem::path> album(std::string_view name) const;
  // The album a file lies directly in, links resolved; fails for a file anywhere else.
  Result<std::string> albumOf(const std::filesystem::path& file) const;

 private:
  std::filesystem::path root_;
};

}  // namespace zindelo
