#include "platform/native/PicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

namespace {

std::filesystem::path homeFolder(const AppPaths::EnvLookup& env) {
  if (auto home = env("HOME"); home && !home->empty()) return *home;
  // With HOME unset or empty the account database is asked, and "/" is the last resort.
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

// A user-dirs.dirs file is a few short lines (a path is at most PATH_MAX, 4096 bytes); the file
// bound only caps what is read into memory.
constexpr std::size_t kMaxDirsFileBytes = 256 * 1024;
constexpr std::size_t kMaxLineBytes = 4096 + 64;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The quoted value of a line `KEY = "VALUE"` (blanks allowed around each part), if it is one.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key) {
  line = trimmed(line);
  if (!line.starts_with(key)) return std::nullopt;
  line = trimmed(line.substr(key.size()));
  if (!line.starts_with('=')) return std::nullopt;
  line = trimmed(line.substr(1));
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  line = line.substr(1, line.size() - 2);
  if (line.find('"') != std::string_view::npos) return std::nullopt;
  return line;
}

// The folder a user-dirs.dirs line such as XDG_PICTURES_DIR="$HOME/Photos" names for `key`; the
// file allows only "$HOME/..." and absolute paths. Read by hand, line by bounded line: the file
// comes from outside, and a regular expression would recurse once per character of a long line.
std::filesystem::path configuredFolder(const std::filesystem::path& dirsFile,
                                       const std::filesystem::path& home, std::string_view key) {
  if (!FileSystem::isFile(dirsFile)) return {};
  auto bytes = FileSystem::readSmallFile(dirsFile, kMaxDirsFileBytes);
  if (!bytes) {
    Log::warning(bytes.error() + "; the default folders are used");
    return {};
  }
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::filesystem::path found;
  std::size_t tooLong = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.size() > kMaxLineBytes) {
      ++tooLong;
      continue;
    }
    auto value = valueOf(line, key);
    if (!value) continue;
    if (*value == "$HOME" || *value == "$HOME/") {
      found.clear();
    } else if (value->starts_with("$HOME/")) {
      found = home / value->substr(6);
    } else if (value->starts_with('/')) {
      found = *value;
    }
  }
  if (tooLong > 0) {
    Log::warning(dirsFile.string() + ": " + std::to_string(tooLong) + " line(s) longer than " +
                 std::to_string(kMaxLineBytes) + " bytes ignored");
  }
  return found;
}

// The XDG user folder `key` names, as xdg-user-dir reads it; home/`fallback` when it names none or
// the home folder itself.
std::filesystem::path userFolder(const AppPaths::EnvLookup& env, const std::string& key,
                                 const char* fallback) {
  std::filesystem::path home = homeFolder(env);
  std::filesystem::path configured =
      configuredFolder(AppPaths::userConfigHome(env) / "user-dirs.dirs", home, key);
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
