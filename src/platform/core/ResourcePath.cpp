#include "platform/core/ResourcePath.h"

#include <algorithm>
#include <system_error>

namespace zindelo {

namespace {

// Component-wise, so "/res/Sticker" does not count as under "/res/Stick".
bool isStrictlyUnder(const std::filesystem::path& root, const std::filesystem::path& file) {
  auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end() && fileIt != file.end();
}

}  // namespace

bool ResourcePath::isValidName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos) {
    return false;
  }
  // A leading or trailing "/" shows up as an empty segment, which also rejects absolute names.
  std::size_t start = 0;
  while (true) {
    std::size_t end = name.find('/', start);
    std::string_view segment =
        name.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::optional<std::filesystem::path> ResourcePath::resolve(
    std::string_view name, const std::vector<std::filesystem::path>& roots,
    const std::vector<std::string>& extensions) {
  if (!isValidName(name)) return std::nullopt;
  for (const std::filesystem::path& root : roots) {
    std::error_code ec;
    const std::filesystem::path canonicalRoot = std::filesystem::canonical(root, ec);
    if (ec || !std::filesystem::is_directory(canonicalRoot, ec)) continue;
    for (const std::string& extension : extensions) {
      std::string candidate = std::string(name) + extension;
      // An extension is code, not data, but one carrying a "/" must not reopen the door.
      if (!isValidName(candidate)) continue;
      const std::filesystem::path file = std::filesystem::canonical(canonicalRoot / candidate, ec);
      if (ec || !isStrictlyUnder(canonicalRoot, file)) continue;
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
  }
  return std::nullopt;
}

}  // namespace zindelo
