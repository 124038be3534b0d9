/*
 * Finds the user's picture and video folders from the XDG settings, and maps album names to
 * folders and back. Both static lookups take the same steps: the home folder, the config folder,
 * the matching line of user-dirs.dirs, then a fallback under home. The album methods work on the
 * stored root: one creates a folder for a checked name, the other resolves a file's links and
 * reads the name off its parent folder.
 */
#include "platform/native/PicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <system_error>

#include "platform/io/FileSystem.h"

namespace zindelo {

namespace {

std::filesystem::path homeFolder(const AppPaths::EnvLookup& env) {
  if (auto home = env("HOME"); home && !home->empty()) return *home;
  // With HOME unset or empty the account database is asked, and "/" is the last resort.
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

// The folder a user-dirs.dirs line such as XDG_PICTURES_DIR="$HOME/Photos" names for `key`; the
// file allows only "$HOME/..." and absolute paths.
std::filesystem::path configuredFolder(const std::filesystem::path& dirsFile,
                                       const std::filesystem::path& home, const std::string& key) {
  const std::regex line(R"re(^\s*)re" + key + R"re(\s*=\s*"([^"]*)"\s*$)re");
  std::ifstream in(dirsFile);
  std::string text;
  std::filesystem::path found;
  std::smatch match;
  // The loop does not stop at a match, so the last usable line for the key wins. A missing file
  // gives no lines and leaves the path empty.
  while (std::getline(in, text)) {
    if (!std::regex_match(text, match, line)) continue;
    std::string value = match[1];
    if (value == "$HOME" || value == "$HOME/") {
      // The home folder itself counts as no setting: the empty path cancels any earlier line and
      // makes userFolder use its fallback.
      found.clear();
    } else if (value.starts_with("$HOME/")) {
      // Drops the six characters of "$HOME/": with home /home/u, "$HOME/Photos" becomes
      // /home/u/Photos.
      found = home / value.substr(6);
    } else if (value.starts_with('/')) {
      found = value;
    }
  }
  return found;
}

// The XDG user folder `key` names, as xdg-user-dir reads it; home/`fallback` when it names none or
// the home folder itself.
std::filesystem::path userFolder(const AppPaths::EnvLookup& env, const std::string& key,
                                 const char* fallback) {
  std::filesystem::path home = homeFolder(env);
  std::filesystem::path config = home / ".config";
  if (auto set = env("XDG_CONFIG_HOME"); set && set->starts_with('/')) config = *set;
  std::filesystem::path configured = configuredFolder(config / "user-dirs.dirs", home, key);
  return configured.empty() ? home / fallback : configured;
}

}  // namespace

std::filesystem::path PicturesFolder::userPictures(const AppPaths::EnvLookup& env) {
  return userFolder(env, "XDG_PICTURES_DIR", "Pictures");
}

std::filesystem::path PicturesFolder::userVideos(const AppPaths::EnvLookup& env) {
  return userFolder(env, "XDG_VIDEOS_DIR", "Videos");
}

Result<std::filesystem::path> PicturesFolder::album(std::string_view name) const {
  // The explicit length 2 keeps the NUL in the searched set; without it the literal would end at
  // the slash.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return Failure{"'" + std::string(name) + "' is not an album name (one folder name)"};
  }
  std::filesystem::path folder = root_ / std::filesystem::path(std::string(name));
  if (auto made = FileSystem::createDirectories(folder); !made) return Failure{made.error()};
  return folder;
}

Result<std::string> PicturesFolder::albumOf(const std::filesystem::path& file) const {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) return Failure{"cannot find '" + file.string() + "': " + error.message()};
  std::filesystem::path root = std::filesystem::canonical(root_, error);
  // Both sides are canonical, so a root reached through a link still matches. Under the root,
  // Trip/a.png passes, while a.png and Trip/x/a.png fail.
  if (error || real.parent_path().parent_path() != root) {
    return Failure{"'" + file.string() + "' is not in an album of " + root_.string()};
  }
  return real.parent_path().filename().string();
}

}  // namespace zindelo
