// The user's folders file ($XDG_CONFIG_HOME/user-dirs.dirs), read as the
// Pictures and Videos folders are looked up at start.
#include <optional>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/native/PicturesFolder.h"

ZINDELO_FUZZ_TARGET(UserDirs) {
  static zindelo::fuzz::Scratch scratch("userdirs");
  scratch.write("user-dirs.dirs", bytes);
  const std::string home = scratch.path().string();
  auto env = [&home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME" || name == "XDG_CONFIG_HOME") return home;
    return std::nullopt;
  };
  (void)zindelo::PicturesFolder::userPictures(env);
  (void)zindelo::PicturesFolder::userVideos(env);
}
