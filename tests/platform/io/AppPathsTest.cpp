/*
 * Checks how AppPaths picks its folders from environment variables, the executable's place and
 * explicit overrides. The environment is a lookup function handed in by the test, so the real
 * variables of the machine play no part in the cases. The first tests cover the static defaults as
 * tables; the later ones build an AppPaths object and follow its assets, resource roots and
 * persistent data folder. Expected paths are absolute and have no trailing separator, because
 * callers append names to them. The folder tests work inside temporary directories.
 */
#include "platform/io/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/io/FileSystem.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

// Builds a lookup that answers from a fixed map. A name missing from the map gives nullopt, while
// one mapped to "" gives an empty string, so tests can tell unset from empty.
AppPaths::EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
  // The map is moved into the closure, so the lookup stays valid after fakeEnv returns.
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// Looks at the native string, since that is the text a caller would append "/" and a file name to.
bool endsWithSeparator(const fs::path& path) {
  return !path.native().empty() && path.native().back() == '/';
}

TEST(AppPathsTest, DefaultPersistentDataPathFollowsXdgThenHome) {
  struct Case {
    const char* label;
    std::map<std::string, std::string> vars;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins and gets "zindelo" appended; an empty, relative or unset one
  // falls back to .local/share under HOME. Separators are tidied on the way: "/x//data//" gives
  // "/x/data/zindelo", and a HOME of "/" gives a path with one leading slash.
  const Case cases[] = {
      {"xdg", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/zindelo"},
      {"xdg trailing separator", {{"XDG_DATA_HOME", "/x/data/"}}, "/x/data/zindelo"},
      {"xdg doubled separators", {{"XDG_DATA_HOME", "/x//data//"}}, "/x/data/zindelo"},
      {"xdg empty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/zindelo"},
      {"xdg relative is invalid",
       {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/u"}},
       "/home/u/.local/share/zindelo"},
      {"xdg unset", {{"HOME", "/home/u"}}, "/home/u/.local/share/zindelo"},
      {"home trailing separator", {{"HOME", "/home/u/"}}, "/home/u/.local/share/zindelo"},
      {"home is root", {{"HOME", "/"}}, "/.local/share/zindelo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path path = AppPaths::defaultPersistentDataPath(fakeEnv(c.vars));
    EXPECT_EQ(path.string(), c.expected);
    EXPECT_FALSE(endsWithSeparator(path));
  }
}

TEST(AppPathsTest, DefaultConfigPathFollowsXdgThenHome) {
  struct Case {
    const char* label;
    std::map<std::string, std::string> vars;
    const char* expected;
  };
  // The same rules with XDG_CONFIG_HOME and .config. The last case sets only the data variable,
  // which must not move the config folder.
  const Case cases[] = {
      {"xdg", {{"XDG_CONFIG_HOME", "/x/config/"}, {"HOME", "/home/u"}}, "/x/config/zindelo"},
      {"xdg relative is invalid",
       {{"XDG_CONFIG_HOME", "rel/config"}, {"HOME", "/home/u"}},
       "/home/u/.config/zindelo"},
      {"xdg empty", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/zindelo"},
      {"the data folder's variable is not the config's",
       {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}},
       "/home/u/.config/zindelo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path path = AppPaths::defaultConfigPath(fakeEnv(c.vars));
    EXPECT_EQ(path.string(), c.expected);
  }
  EXPECT_TRUE(AppPaths::defaultConfigPath(fakeEnv({})).is_absolute()) << "without a home too";
}

TEST(AppPathsTest, NoHomeStillGivesAnAbsoluteFolder) {
  const fs::path path = AppPaths::defaultPersistentDataPath(fakeEnv({}));
  EXPECT_TRUE(path.is_absolute()) << path;
  // A trailing separator would make the filename empty, so this checks the ending too.
  EXPECT_EQ(path.filename(), "zindelo");
  EXPECT_FALSE(endsWithSeparator(path));
}

TEST(AppPathsTest, AssetsRootFromEnvironmentOrBuild) {
  // The trailing separator in the variable must be gone from the root and from what is derived
  // from it.
  const AppPaths overridden(fakeEnv({{"ZINDELO_ASSETS", "/opt/booth/assets/"}}));
  EXPECT_EQ(overridden.assetsRoot(), "/opt/booth/assets");
  EXPECT_EQ(overridden.dataPath(), overridden.assetsRoot());
  EXPECT_EQ(overridden.streamingAssetsPath(), "/opt/booth/assets/StreamingAssets");

  // An empty variable counts as unset, so the root comes from the build.
  const AppPaths fromBuild(fakeEnv({{"ZINDELO_ASSETS", ""}}));
#ifdef ZINDELO_ASSETS_DIR
  EXPECT_EQ(fromBuild.assetsRoot(), fs::absolute(ZINDELO_ASSETS_DIR).lexically_normal());
#endif
  EXPECT_TRUE(fromBuild.assetsRoot().is_absolute());
}

// The order is the variable, then share/zindelo beside the executable's bin folder, then the
// folder fixed at build time.
TEST(AppPathsTest, AssetsRootLooksUpEnvironmentThenInstallPrefixThenBuild) {
  testutil::TempDir prefix("assets-root");
  ASSERT_TRUE(fs::create_directories(prefix / "installed/share/zindelo/scenes"));
  // A share/zindelo without scenes is not an assets folder.
  ASSERT_TRUE(fs::create_directories(prefix / "stray/share/zindelo/scripts"));
  // For prefix/installed/bin/zindelo the lookup goes up from bin to prefix/installed and down into
  // share/zindelo.
  const fs::path installed = prefix / "installed/share/zindelo";
  const fs::path build = fs::absolute(ZINDELO_ASSETS_DIR).lexically_normal();
  struct Case {
    const char* label;
    fs::path executable;
    std::map<std::string, std::string> vars;
    fs::path expected;
  };
  // The stray case has a share/zindelo folder but no scenes in it, so it ends at the build folder
  // just like a prefix without share. An empty executable path skips the installed layout.
  const Case cases[] = {
      {"environment first",
       prefix / "installed/bin/zindelo",
       {{"ZINDELO_ASSETS", "/opt/a"}},
       "/opt/a"},
      {"installed layout", prefix / "installed/bin/zindelo", {}, installed},
      {"empty environment is unset",
       prefix / "installed/bin/zindelo",
       {{"ZINDELO_ASSETS", ""}},
       installed},
      {"no assets beside the executable", prefix / "stray/bin/zindelo", {}, build},
      {"no share folder at all", prefix / "elsewhere/bin/zindelo", {}, build},
      {"executable unknown", fs::path(), {}, build},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(AppPaths::defaultAssetsRoot(c.executable, fakeEnv(c.vars)), c.expected);
  }
}

// With an expansion file set, the data path is that file itself and streaming assets become a jar
// address into its assets folder.
TEST(AppPathsTest, ASplitPackageRunsFromItsExpansionFile) {
  AppPaths paths(fakeEnv({{"ZINDELO_ASSETS", "/opt/booth/assets"}}));
  paths.setExpansionFile("/media/obb/main.1.app.zindelo.obb");
  EXPECT_EQ(paths.dataPath(), "/media/obb/main.1.app.zindelo.obb");
  EXPECT_EQ(paths.streamingAssetsPath(), "jar:file:///media/obb/main.1.app.zindelo.obb!/assets");
  EXPECT_EQ(paths.assetsRoot(), "/opt/booth/assets") << "the app's own assets stay where they are";
}

TEST(AppPathsTest, ResourceRootsLastGivenFirstThenAssets) {
  AppPaths paths(fakeEnv({{"ZINDELO_ASSETS", "/a"}}));
  EXPECT_EQ(paths.resourceRoots(), std::vector<fs::path>{"/a/Resources"});

  paths.addResourceRoot("/r/first");
  paths.addResourceRoot("/r/second/");
  paths.addResourceRoot("relative");
  // Newest root first, so a later root is searched before an earlier one. The relative root is
  // made absolute against the current folder, and "/r/second/" loses its separator.
  const std::vector<fs::path> expected = {fs::current_path() / "relative", "/r/second", "/r/first",
                                          "/a/Resources"};
  EXPECT_EQ(paths.resourceRoots(), expected);
}

TEST(AppPathsTest, PersistentDataPathIsCreatedOnUseWithoutTrailingSeparator) {
  testutil::TempDir temp{"paths"};
  AppPaths paths(fakeEnv({{"XDG_DATA_HOME", (temp.path() / "xdg").string()}}));
  const fs::path fromXdg = temp.path() / "xdg" / "zindelo";
  // Building the object creates nothing; the first call of persistentDataPath does.
  EXPECT_FALSE(fs::exists(fromXdg));
  EXPECT_EQ(paths.persistentDataPath(), fromXdg);
  EXPECT_TRUE(fs::is_directory(fromXdg));

  // --data-dir wins and is created, even when removed after a first use.
  paths.setPersistentDataPath(temp.path() / "deep" / "data/");
  const fs::path dataDir = temp.path() / "deep" / "data";
  EXPECT_EQ(paths.persistentDataPath().native(), dataDir.native());
  // Removes the folder behind the object's back, so the next call has to create it again instead
  // of relying on an earlier success.
  fs::remove(dataDir);
  EXPECT_EQ(paths.persistentDataPath(), dataDir);
  EXPECT_TRUE(fs::is_directory(dataDir));

  // The app addresses its files as folder + "/" + name.
  EXPECT_EQ(FileSystem::join(paths.persistentDataPath(), "zindelo.png").native(),
            dataDir.native() + "/zindelo.png");
}

TEST(AppPathsTest, RelativeDataDirIsFixedWhenGiven) {
  testutil::TempDir temp{"paths"};
  const fs::path before = fs::current_path();
  // The current folder belongs to the whole process, so it is put back before any check runs. The
  // data folder must keep the meaning it had when it was given: "out/data" below the temporary
  // folder.
  fs::current_path(temp.path());
  AppPaths paths(fakeEnv({}));
  paths.setPersistentDataPath("out/data");
  fs::current_path(before);

  EXPECT_EQ(paths.persistentDataPath(), temp.path() / "out" / "data");
  EXPECT_TRUE(fs::is_directory(temp.path() / "out" / "data"));
}

TEST(AppPathsTest, UncreatableDataDirIsReportedByTheWrite) {
  testutil::TempDir temp{"paths"};
  const fs::path blocker = temp.path() / "file";
  // A regular file where a parent folder is needed makes creation fail for root as well.
  ASSERT_TRUE(FileSystem::writeAllBytes(blocker, {}));
  AppPaths paths(fakeEnv({}));
  paths.setPersistentDataPath(blocker / "data");

  // The getter still returns the wanted path although it could not create it; the failure shows up
  // in the write below, with a reason.
  const fs::path folder = paths.persistentDataPath();
  EXPECT_EQ(folder, blocker / "data");
  const std::uint8_t byte = 1;
  const Result<void> written = FileSystem::writeAllBytes(folder / "x", {&byte, 1});
  EXPECT_FALSE(written.ok());
  EXPECT_FALSE(written.error().empty());
}

TEST(AppPathsTest, PlatformName) {
  EXPECT_EQ(AppPaths::platformName(), "Linux");
}

}  // namespace
}  // namespace zindelo
