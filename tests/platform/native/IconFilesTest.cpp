/*
 * Looks icons up by name in three folders of a temporary directory and loads what is found. The
 * icon helper writes real PNG files at chosen places, and the tests then ask for names that should
 * resolve to one of them or to nothing. The order of the fixture's folders decides which file
 * wins.
 */
#include "platform/native/IconFiles.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/io/FileSystem.h"
#include "platform/native/SharePicture.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

class IconFilesTest : public ::testing::Test {
 protected:
  // A PNG icon at `relative` under the temporary folder.
  std::filesystem::path icon(const std::filesystem::path& relative, int side = 4) {
    const std::filesystem::path file = dir / relative;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
    EXPECT_TRUE(FileSystem::createDirectories(file.parent_path()));
    auto png = PngCodec::encode(testutil::sharePicture(side, side)->pixels());
    EXPECT_TRUE(png && FileSystem::writeAllBytes(file, *png));
    return file;
  }

  testutil::TempDir dir{"icons"};
  // Built from dir, so it has to be declared after it.
  IconFiles icons{{dir / "128x128/apps", dir / "48x48/apps", dir / "pixmaps"}};
};

TEST_F(IconFilesTest, FindsAThemedNameInTheFirstFolderThatHasIt) {
  const auto large = icon("128x128/apps/viewer.png");
  icon("48x48/apps/viewer.png");
  const auto small = icon("48x48/apps/painter.png");
  const auto pixmap = icon("pixmaps/old.png");
  icon("pixmaps/vector.svg");
  const auto absolute = icon("elsewhere/logo.png");
  struct Case {
    std::string name;
    std::optional<std::filesystem::path> file;
  };
  // "viewer" is in two folders and resolves to the 128x128 one. The absolute path is taken as it
  // is, though its folder is not searched. "../apps/viewer" would lead from 128x128/apps back to
  // an existing viewer.png, so its refusal shows that a name cannot climb out of a folder.
  const Case cases[] = {
      {"viewer", large},
      {"painter", small},
      {"old", pixmap},
      {absolute.string(), absolute},
      {"vector", std::nullopt},
      {"missing", std::nullopt},
      {"", std::nullopt},
      {(dir / "elsewhere/none.png").string(), std::nullopt},
      {"../apps/viewer", std::nullopt},
      {"apps/viewer", std::nullopt},
      {"..", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(icons.find(c.name), c.file) << "'" << c.name << "'";
}

TEST_F(IconFilesTest, LoadsTheFoundFileOrSaysWhyNot) {
  // Six pixels a side and not the default four, so the size checked below belongs to this file.
  icon("48x48/apps/viewer.png", 6);
  dir.write("pixmaps/broken.png", "not a picture");
  auto loaded = icons.load("viewer");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ((*loaded)->size(), glm::ivec2(6, 6));
  auto missing = icons.load("missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "no icon file for 'missing'");
  auto broken = icons.load("broken");
  ASSERT_FALSE(broken);
  // A match at position 0 means the message starts with the path; the reason after it is left
  // open.
  EXPECT_EQ(broken.error().rfind((dir / "pixmaps/broken.png").string() + ": ", 0), 0u)
      << broken.error();
}

}  // namespace
}  // namespace zindelo
