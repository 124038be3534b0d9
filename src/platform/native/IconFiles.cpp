/*
 * Resolves an icon name to a file and decodes that file into a texture. load() relies on find(),
 * which takes an absolute path as it is and tries a themed name in each folder in order, so the
 * first folder that has it wins.
 */
#include "platform/native/IconFiles.h"

#include "platform/io/FileSystem.h"

namespace zindelo {

std::vector<std::filesystem::path> IconFiles::systemFolders() {
  const std::filesystem::path theme = "/usr/share/icons/hicolor";
  std::vector<std::filesystem::path> folders;
  for (const char* size : {"128x128", "192x192", "256x256", "96x96", "64x64", "48x48"}) {
    folders.push_back(theme / size / "apps");
  }
  folders.emplace_back("/usr/share/pixmaps");
  return folders;
}

std::optional<std::filesystem::path> IconFiles::find(const std::string& icon) const {
  if (icon.empty()) return std::nullopt;
  const std::filesystem::path named(icon);
  if (named.is_absolute()) {
    if (FileSystem::isFile(named)) return named;
    return std::nullopt;
  }
  // A name such as "../x" has a parent path and is refused; "." and ".." have none, so they are
  // tested by themselves.
  if (named.has_parent_path() || icon == "." || icon == "..") return std::nullopt;
  for (const auto& folder : folders_) {
    // The suffix is appended, not swapped in, because themed names may contain dots:
    // "org.example.App" must become "org.example.App.png".
    std::filesystem::path file = folder / (icon + ".png");
    if (FileSystem::isFile(file)) return file;
  }
  return std::nullopt;
}

Result<std::shared_ptr<Texture>> IconFiles::load(const std::string& icon) const {
  auto file = find(icon);
  if (!file) return Failure{"no icon file for '" + icon + "'"};
  auto bytes = FileSystem::readAllBytes(*file);
  if (!bytes) return Failure{bytes.error()};
  auto texture = Texture::fromEncoded(*bytes, "icon " + icon);
  if (!texture) return Failure{file->string() + ": " + texture.error()};
  return *texture;
}

}  // namespace zindelo
