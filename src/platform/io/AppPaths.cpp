#include "platform/io/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/io/FileSystem.h"

#ifndef ZINDELO_ASSETS_DIR
#define ZINDELO_ASSETS_DIR "assets"
#endif

namespace zindelo {

namespace {

std::optional<std::string> processEnv(std::string_view name) {
  // getenv needs a terminated string, which a string_view does not promise, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// A variable set to nothing counts as unset, so callers move on to their next choice and may read
// the first character of a result.
std::optional<std::string> nonEmpty(const AppPaths::EnvLookup& env, std::string_view name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// Absolute, lexically tidy, and never ending in a separator (callers append "/" + name).
std::filesystem::path tidy(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  // If the path can't be made absolute, the folder is tidied as given. "/a/b/../c/" becomes
  // "/a/c", and the size test below keeps the root "/" from being emptied.
  std::string text = (ec ? folder : absolute).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The running program's file; empty when /proc is not mounted, which leaves the build's assets.
std::filesystem::path processExecutable() {
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : executable;
}

std::optional<std::string> userDatabaseHome() {
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no figure to suggest, and the fixed size is used then.
  std::string buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when the user has no entry, so `found` must be checked as well.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
    return std::nullopt;
  }
  // pw_dir points into the local buffer, so the text has to be copied out before returning.
  return std::string(found->pw_dir);
}

// $`variable` when it is absolute, else $HOME/`underHome` (HOME from the user database if unset).
std::filesystem::path xdgFolder(const AppPaths::EnvLookup& env, std::string_view variable,
                                const std::filesystem::path& underHome) {
  // The XDG rules say a relative XDG_*_HOME is invalid and must be ignored.
  if (std::optional<std::string> xdg = nonEmpty(env, variable); xdg && xdg->front() == '/') {
    return tidy(*xdg);
  }
  std::optional<std::string> home = nonEmpty(env, "HOME");
  if (!home) home = userDatabaseHome();
  // With no home at all (a bare service account) a per-user folder under the temp folder still
  // keeps the app running.
  std::filesystem::path base;
  if (home) {
    base = *home;
  } else {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    base = (ec ? std::filesystem::path("/tmp") : temp) / ("zindelo-" + std::to_string(getuid()));
  }
  return tidy(base / underHome);
}

}  // namespace

AppPaths::AppPaths() : AppPaths(EnvLookup(processEnv)) {}

AppPaths::AppPaths(const EnvLookup& env)
    : assetsRoot_(defaultAssetsRoot(processExecutable(), env)),
      persistentDataPath_(defaultPersistentDataPath(env)) {}

std::string AppPaths::streamingAssetsPath() const {
  // With an expansion file set this is a jar URL into the archive and not a folder, so callers
  // can't open it as an ordinary path.
  if (!expansionFile_.empty()) return "jar:file://" + expansionFile_.string() + "!/assets";
  return (assetsRoot_ / "StreamingAssets").string();
}

void AppPaths::setExpansionFile(const std::filesystem::path& file) {
  expansionFile_ = tidy(file);
}

std::filesystem::path AppPaths::persistentDataPath() const {
  (void)FileSystem::createDirectories(persistentDataPath_);
  // The folder is created on each call, and the path is returned even when that failed; callers
  // learn of it when they use the folder.
  return persistentDataPath_;
}

void AppPaths::setPersistentDataPath(const std::filesystem::path& folder) {
  persistentDataPath_ = tidy(folder);
}

void AppPaths::addResourceRoot(const std::filesystem::path& folder) {
  addedResourceRoots_.push_back(tidy(folder));
}

std::vector<std::filesystem::path> AppPaths::resourceRoots() const {
  // The latest addition comes first and the app's own Resources last: after adding A and then B
  // the order is B, A, Resources.
  std::vector<std::filesystem::path> roots = addedResourceRoots();
  roots.push_back(assetsRoot_ / "Resources");
  return roots;
}

std::vector<std::filesystem::path> AppPaths::addedResourceRoots() const {
  return {addedResourceRoots_.rbegin(), addedResourceRoots_.rend()};
}

std::filesystem::path AppPaths::defaultAssetsRoot(const std::filesystem::path& executable,
                                                  const EnvLookup& env) {
  // An explicit setting wins without a check that the folder exists.
  if (std::optional<std::string> assets = nonEmpty(env, "ZINDELO_ASSETS")) return tidy(*assets);
  if (!executable.empty()) {
    // Every assets folder has its scenes; an unrelated share/zindelo left by something else
    // does not.
    std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "zindelo";
    // With the error code, a folder that is missing or can't be read gives false instead of an
    // exception, and the build's folder is used.
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "scenes", ec)) return tidy(installed);
  }
  return tidy(ZINDELO_ASSETS_DIR);
}

std::filesystem::path AppPaths::defaultPersistentDataPath(const EnvLookup& env) {
  return xdgFolder(env, "XDG_DATA_HOME", std::filesystem::path(".local") / "share") / "zindelo";
}

std::filesystem::path AppPaths::userConfigHome(const EnvLookup& env) {
  return xdgFolder(env, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path AppPaths::defaultConfigPath(const EnvLookup& env) {
  return userConfigHome(env) / "zindelo";
}

}  // namespace zindelo
