#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zindelo {

// The app's folders. One instance is owned by the app runtime, configured from the command line
// at start-up and passed by reference to whatever needs it; there is no hidden global, so tests
// build their own with a fake environment.
class AppPaths {
 public:
  // Looks up an environment variable; nullopt when unset.
  using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

  // Reads ZINDELO_ASSETS, XDG_DATA_HOME and HOME from the process environment.
  AppPaths();
  // The assets root is looked up from the running executable's folder.
  explicit AppPaths(const EnvLookup& env);

  // The app's read-only assets (defaultAssetsRoot).
  const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
  // The package data the app runs from: the assets root, or the expansion file of a split
  // package once one is set.
  const std::filesystem::path& dataPath() const {
    return expansionFile_.empty() ? assetsRoot_ : expansionFile_;
  }
  // The streaming assets, as the file loader reads them: assetsRoot()/StreamingAssets, or
  // "jar:file://" + the expansion file + "!/assets" in a split package.
  std::string streamingAssetsPath() const;
  // --split-package FILE: the package data is that expansion file (a zip, made absolute now).
  void setExpansionFile(const std::filesystem::path& file);

  // The private writable folder, without a trailing separator. Created if missing, on every call,
  // so a folder removed while the app runs comes back; failure to create is left to the write that
  // follows, which reports it.
  std::filesystem::path persistentDataPath() const;
  // --data-dir. Relative folders are made absolute now, so later changes of directory don't move
  // it.
  void setPersistentDataPath(const std::filesystem::path& folder);

  // --resources DIR; may be given many times.
  void addResourceRoot(const std::filesystem::path& folder);
  // Folders searched for resources: the added ones, last-given first, then assetsRoot()/Resources.
  std::vector<std::filesystem::path> resourceRoots() const;
  // The added folders alone, last-given first.
  std::vector<std::filesystem::path> addedResourceRoots() const;

  static std::string_view platformName() { return "Linux"; }

  // $ZINDELO_ASSETS when set; else <folder of executable>/../share/zindelo when that holds the
  // assets (an installed run, whatever the working folder); else the build's assets folder (a run
  // from the build tree).
  static std::filesystem::path defaultAssetsRoot(const std::filesystem::path& executable,
                                                 const EnvLookup& env);

  // $XDG_DATA_HOME/zindelo when XDG_DATA_HOME is absolute, else $HOME/.local/share/zindelo (HOME
  // from the user database if unset). Creates nothing.
  static std::filesystem::path defaultPersistentDataPath(const EnvLookup& env);
  // The user's configuration folder: $XDG_CONFIG_HOME when it is absolute, else $HOME/.config,
  // HOME found the same way. Creates nothing.
  static std::filesystem::path userConfigHome(const EnvLookup& env);
  // The app's settings: userConfigHome/zindelo.
  static std::filesystem::path defaultConfigPath(const EnvLookup& env);

 private:
  std::filesystem::path assetsRoot_;
  std::filesystem::path expansionFile_;
  std::filesystem::path persistentDataPath_;
  std::vector<std::filesystem::path> addedResourceRoots_;  // in the order given
};

}  // namespace zindelo
