/*
 * Checks how a resource name becomes a file path, and that a name cannot lead out of the root it
 * is looked up in. The fixture builds a real folder tree with links in a temporary directory and
 * an AppPaths that draws on it. The tests pass its root list to ResourcePath::resolve or to an
 * AssetLibrary and compare the result with a path in that tree. Added roots are searched in the
 * reverse of the order they were added, with the assets' Resources folder last.
 */
#include "platform/core/ResourcePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/core/AssetLibrary.h"
#include "platform/io/AppPaths.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Layout, with the base root being the assets' Resources folder:
//   first/   Sticker/sticker_16.png  Frame/frame_01.png
//   second/  Sticker/sticker_16.png  Sticker/mixed.json
//   assets/Resources/  Sticker/{sticker_16,both,mixed}.png  Sticker/{both,only_json}.json
//                      Frame/frame_01.png  Frame/frame_02.png  Frame/folder.png/ (a folder)
//   outside/secret.png and assets/Resources-evil/x.png, which no name may reach.
class ResourcePathTest : public ::testing::Test {
 protected:
  // The files come first because touch() makes the folders that the links are then put into. On a
  // POSIX system one file sits directly in Resources with the backslash as part of its name, so
  // the later refusal of that name is down to the name check and not to a missing file.
  void SetUp() override {
    for (const char* file :
         {"first/Sticker/sticker_16.png", "first/Frame/frame_01.png",
          "second/Sticker/sticker_16.png", "second/Sticker/mixed.json",
          "assets/Resources/Sticker/sticker_16.png", "assets/Resources/Sticker/both.png",
          "assets/Resources/Sticker/both.json", "assets/Resources/Sticker/only_json.json",
          "assets/Resources/Sticker/mixed.png", "assets/Resources/Frame/frame_01.png",
          "assets/Resources/Frame/frame_02.png", "assets/Resources/Sticker\\sticker_16.png",
          "outside/secret.png", "assets/Resources-evil/x.png",
          // Effect pieces: the booth's folder restyles one, the assets keep the rest.
          "first/materials/filter_mono.json", "first/shaders/mono.glsl",
          "assets/materials/filter_mono.json", "assets/materials/filter_sepia.json",
          "assets/shaders/mono.glsl", "first/scenes/main.json", "assets/scenes/main.json"}) {
      touch(file);
    }
    // A folder whose name ends like an image, so a search that only asked whether the path exists
    // would return it.
    fs::create_directories(base() / "Frame" / "folder.png");
    fs::create_symlink("sticker_16.png", base() / "Sticker" / "alias.png");
    fs::create_symlink(temp_.path() / "outside" / "secret.png", base() / "Sticker" / "evil.png");
    // A relative target is read from the folder holding the link: up from Sticker, Resources and
    // assets to the temporary folder, then into outside.
    fs::create_symlink("../../../outside/secret.png", base() / "Sticker" / "relative_evil.png");
    fs::create_symlink(temp_.path() / "outside", base() / "Linked");
    // Resources-evil begins with the same letters as Resources, so comparing the two paths as
    // plain text would take this target to be inside the root.
    fs::create_symlink(temp_.path() / "assets" / "Resources-evil" / "x.png",
                       base() / "Sticker" / "sibling.png");

    paths_ =
        std::make_unique<AppPaths>([this](std::string_view name) -> std::optional<std::string> {
          if (name == "ZINDELO_ASSETS") return (temp_.path() / "assets").string();
          return std::nullopt;
        });
    paths_->addResourceRoot(temp_.path() / "first");
    paths_->addResourceRoot(temp_.path() / "second");
    paths_->addResourceRoot(temp_.path() / "missing");  // searched first, and skipped
  }

  void touch(const fs::path& relative) {
    const fs::path file = temp_.path() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << relative.string();
  }

  fs::path base() const { return temp_.path() / "assets" / "Resources"; }

  testutil::TempDir temp_{"resources"};
  std::unique_ptr<AppPaths> paths_;
};

TEST_F(ResourcePathTest, FindsInRootOrderThenExtensionOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> extensions;
    const char* expected;  // relative to the temporary folder; null when nothing is found
  };
  // One root is tried with each extension before the next root gets a turn: for Sticker/mixed,
  // second/ fails with .png and matches with .json, so the assets' mixed.png is not reached. An
  // empty extension list leaves nothing to try.
  const Case cases[] = {
      {"Sticker/sticker_16", {".png"}, "second/Sticker/sticker_16.png"},
      {"Frame/frame_01", {".png"}, "first/Frame/frame_01.png"},
      {"Frame/frame_02", {".png"}, "assets/Resources/Frame/frame_02.png"},
      {"Sticker/both", {".png", ".json"}, "assets/Resources/Sticker/both.png"},
      {"Sticker/both", {".json", ".png"}, "assets/Resources/Sticker/both.json"},
      {"Sticker/only_json", {".png", ".json"}, "assets/Resources/Sticker/only_json.json"},
      // An override root wins even with a later-listed extension.
      {"Sticker/mixed", {".png", ".json"}, "second/Sticker/mixed.json"},
      // A link that stays inside the root is fine; the file it names is returned.
      {"Sticker/alias", {".png"}, "assets/Resources/Sticker/sticker_16.png"},
      {"Sticker/only_json", {".png"}, nullptr},
      {"Sticker/nothing", {".png", ".json"}, nullptr},
      {"Frame/folder", {".png"}, nullptr},
      {"Sticker/sticker_16", {}, nullptr},
  };
  const std::vector<fs::path> roots = paths_->resourceRoots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<fs::path> found = ResourcePath::resolve(c.name, roots, c.extensions);
    if (c.expected == nullptr) {
      EXPECT_EQ(found, std::nullopt);
    } else {
      EXPECT_EQ(found, temp_.path() / c.expected);
    }
  }
}

// The asset library as the engine makes it: resources from every root, effect pieces from the
// added folders before the assets, everything else from the assets alone.
TEST_F(ResourcePathTest, AssetLibrarySearchesTheAddedFoldersForResourcesAndEffects) {
  const AssetLibrary library(paths_->assetsRoot(), paths_->resourceRoots(),
                             paths_->addedResourceRoots());
  // first/ also holds filter_mono, mono and main, so these rows show which kinds of name an added
  // folder can override: the scene still comes from the assets. filter_sepia shows the fallback.
  const std::pair<const char*, const char*> cases[] = {
      {"Resources/Frame/frame_01", "first/Frame/frame_01.png"},
      {"materials/filter_mono", "first/materials/filter_mono.json"},
      {"shaders/mono", "first/shaders/mono.glsl"},
      {"materials/filter_sepia", "assets/materials/filter_sepia.json"},
      {"scenes/main", "assets/scenes/main.json"},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    const std::string extension = std::string(name).starts_with("Resources/") ? ".png"
                                  : std::string(name).starts_with("shaders/") ? ".glsl"
                                                                              : ".json";
    EXPECT_EQ(library.resolve(name, extension), temp_.path() / expected);
  }
}

TEST_F(ResourcePathTest, NamesNeverLeaveTheirRoot) {
  struct Case {
    std::string name;
    bool wellFormed;  // passes the name check and is stopped by the canonical-path check
  };
  // Some refused names would otherwise land on a real file, such as the absolute path, since
  // joining a root with an absolute path drops the root. Sticker/../Sticker/sticker_16 stays
  // inside the root and is still refused, as the check goes by the form of the name. The length 23
  // is the 22 characters of Sticker/sticker_16.png plus the zero, which a C file call would take
  // as the end.
  const Case cases[] = {
      {"", false},
      {(temp_.path() / "outside" / "secret").string(), false},
      {"/Sticker/sticker_16", false},
      {"..", false},
      {"../../outside/secret", false},
      {"Sticker/../../../outside/secret", false},
      {"Sticker/../Sticker/sticker_16", false},
      {"./Sticker/sticker_16", false},
      {"Sticker/./sticker_16", false},
      {"Sticker//sticker_16", false},
      {"Sticker/sticker_16/", false},
      {"Sticker\\sticker_16", false},
      {std::string("Sticker/sticker_16.png\0", 23), false},
      {"Sticker/evil", true},
      {"Sticker/relative_evil", true},
      {"Linked/secret", true},
      {"Sticker/sibling", true},
  };
  const std::vector<fs::path> roots = paths_->resourceRoots();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    EXPECT_EQ(ResourcePath::isValidName(c.name), c.wellFormed);
    EXPECT_EQ(ResourcePath::resolve(c.name, roots, {"", ".png"}), std::nullopt);
  }
}

// Sticker is a valid name and a real folder, so only the extension can cause the refusal. Under
// the assets root the joined text climbs through Resources and assets to the temporary folder and
// names outside/secret.png, which exists.
TEST_F(ResourcePathTest, ExtensionCannotCarryAnEscape) {
  EXPECT_EQ(
      ResourcePath::resolve("Sticker", paths_->resourceRoots(), {"/../../../outside/secret.png"}),
      std::nullopt);
}

// Dots matter only when they make up a whole segment of one or two, so c..d and the three-dot
// segment pass, as does a space. The check looks at the text alone, hence no fixture.
TEST(ResourcePathNameTest, OrdinaryNamesAreValid) {
  for (const char* name : {"Sticker/sticker_16", "a", "a.b/c..d", ".../x", "Frame/frame 01"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ResourcePath::isValidName(name));
  }
}

}  // namespace
}  // namespace zindelo
