/*
 * Checks how the user's Pictures and Videos folders are worked out from the environment and the
 * user-dirs.dirs file. The environment is passed in as a lookup function, so each test plays a
 * user with a temporary home and leaves the real one alone. A setting that is missing or not
 * usable falls back to a fixed folder name under that home, and an overlong line is skipped with a
 * warning in the log.
 */
#include "platform/native/PicturesFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "support/FaultFiles.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

TEST(PicturesFolderTest, FindsTheUsersPicturesFolderAsXdgUserDirDoes) {
  testutil::TempDir home{"home"};
  const std::string h = home.path().string();
  struct Case {
    const char* label;
    const char* configHome;  // null: unset
    const char* dirsFile;    // null: none
    std::string expected;
  };
  // A setting that names the home folder itself, or a relative path, counts as none and gives the
  // default. The config home "/cfg" is put under the temporary home, not at the root of the disk.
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
    // Both places are cleared, or a file from an earlier case would answer for the next one.
    std::filesystem::remove_all(home / "cfg");
    std::filesystem::remove_all(home / ".config");
    std::string config = c.configHome ? h + c.configHome : h + "/.config";
    // The file is written by a path relative to the home: a config folder of h + "/cfg" becomes
    // "cfg/user-dirs.dirs".
    if (c.dirsFile)
      home.write(std::filesystem::path(config).lexically_relative(h) / "user-dirs.dirs",
                 c.dirsFile);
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
  auto lookup = [&h](std::string_view name) -> std::optional<std::string> {
    return name == "HOME" ? std::optional(h) : std::nullopt;
  };
  EXPECT_EQ(PicturesFolder::userVideos(lookup), h + "/Filme");
  // With the videos line gone, the pictures setting must not stand in for it: the answer is the
  // default Videos folder.
  home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(PicturesFolder::userVideos(lookup), h + "/Videos");
}

// A file that cannot be opened reads as empty text, which the size check in the test below then
// catches.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Files with one very long line that once crashed every start (tests/data/faults/README.md), and
// a long line beside a good one: each long line is ignored with one warning.
TEST(PicturesFolderTest, ALongLineIsIgnoredWithOneWarning) {
  testutil::TempDir home{"home"};
  const std::string h = home.path().string();
  auto lookup = [&h](std::string_view name) -> std::optional<std::string> {
    return name == "HOME" ? std::optional(h) : std::nullopt;
  };
  // Well formed apart from its length, so if it were read, the result would be a folder with a
  // name of 50,000 letters instead of the default.
  const std::string longLine = "XDG_PICTURES_DIR=\"$HOME/" + std::string(50'000, 'a') + "\"\n";
  struct Case {
    std::string label;
    std::string dirsFile;
    std::string expected;
  };
  std::vector<Case> cases;
  for (const char* file :
       {"user-dirs_long_line.dirs", "user-dirs_long_spaces.dirs", "user-dirs_long_unclosed.dirs"}) {
    cases.push_back({file, readText(testutil::faultFile("user_dirs") / file), h + "/Pictures"});
  }
  cases.push_back({"a 50 kB line alone", longLine, h + "/Pictures"});
  // The good line stands between two long ones, so reading must go on after the first and the
  // second must not undo the result. The two together still give one warning.
  cases.push_back({"a 50 kB line and a good one",
                   longLine + "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n" + longLine, h + "/Bilder"});
  for (const Case& c : cases) {
    ASSERT_GT(c.dirsFile.size(), 50'000u) << c.label;
    home.write(".config/user-dirs.dirs", c.dirsFile);
    LogCapture log;
    EXPECT_EQ(PicturesFolder::userPictures(lookup), c.expected) << c.label;
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << c.label;
    EXPECT_TRUE(log.contains("user-dirs.dirs")) << c.label;
  }
}

}  // namespace
}  // namespace zindelo
