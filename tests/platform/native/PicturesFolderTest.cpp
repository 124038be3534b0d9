/*
 * Checks how the user's pictures and videos folders are worked out from environment variables and
 * a user-dirs.dirs file. The lookup is passed in as a function, so a temporary folder can stand
 * for HOME and the process environment plays no part. Each case lays out its files under that
 * home, asks, and compares the resulting path as a string.
 */
#include "platform/native/PicturesFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/TempDir.h"

namespace zindelo {
namespace {

TEST(PicturesFolderTest, FindsTheUsersPicturesFolderAsXdgUserDirDoes) {
  testutil::TempDir home{"home"};
  const std::string h = home.path().string();
  struct Case {
    const char* label;
    // Appended to the home path, so "/cfg" means h + "/cfg" and needs its leading slash.
    const char* configHome;  // null: unset
    const char* dirsFile;    // null: none
    std::string expected;
  };
  const Case cases[] = {
      {"no user-dirs file", nullptr, nullptr, h + "/Pictures"},
      {"a folder under home", nullptr, "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       h + "/Bilder"},
      {"an absolute folder", nullptr, "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"the home folder itself", nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", h + "/Pictures"},
      {"a relative folder", nullptr, "XDG_PICTURES_DIR=\"photos\"\n", h + "/Pictures"},
      {"only other folders", nullptr, "XDG_MUSIC_DIR=\"$HOME/Music\"\n", h + "/Pictures"},
      {"a config home of its own", "/cfg", "XDG_PICTURES_DIR=\"$HOME/Own\"\n", h + "/Own"},
  };
  for (const Case& c : cases) {
    // The cases share one home. Both config folders are removed, or a case could read the file
    // that an earlier one wrote.
    std::filesystem::remove_all(home / "cfg");
    std::filesystem::remove_all(home / ".config");
    std::string config = c.configHome ? h + c.configHome : h + "/.config";
    // The temporary folder takes a path relative to itself, so the home is stripped again: h +
    // "/cfg" gives cfg/user-dirs.dirs.
    if (c.dirsFile)
      home.write(std::filesystem::path(config).lexically_relative(h) / "user-dirs.dirs",
                 c.dirsFile);
    // The transparent comparator lets find() take the string_view directly.
    std::map<std::string, std::string, std::less<>> env{{"HOME", h}};
    if (c.configHome) env["XDG_CONFIG_HOME"] = config;
    auto lookup = [&env](std::string_view name) -> std::optional<std::string> {
      auto found = env.find(name);
      return found == env.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(PicturesFolder::userPictures(lookup), c.expected) << c.label;
  }
}

TEST(PicturesFolderTest, FindsTheUsersVideosFolderBesideThePictures) {
  testutil::TempDir home{"home"};
  const std::string h = home.path().string();
  home.write(".config/user-dirs.dirs",
             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
  // Every name but HOME reads as unset, so the file must be found through the default .config
  // folder.
  auto lookup = [&h](std::string_view name) -> std::optional<std::string> {
    return name == "HOME" ? std::optional(h) : std::nullopt;
  };
  EXPECT_EQ(PicturesFolder::userVideos(lookup), h + "/Filme");
  // Replaces the file by one without the videos line; the pictures line that remains must not
  // affect the fallback to Videos.
  home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(PicturesFolder::userVideos(lookup), h + "/Videos");
}

}  // namespace
}  // namespace zindelo
