// The expansion file's zip: opened from a file, then every entry its central
// directory names is looked up and read, with a few names it may not hold.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/io/ZipArchive.h"

namespace {

// The names after each central directory header ("PK\1\2"; the name's length
// at offset 28, the name at 46), found by a scan so a damaged directory still
// yields names to ask for.
std::vector<std::string> namesIn(std::string_view bytes) {
  std::vector<std::string> names{"ZindeloAR/Ludrin.xml", "missing", "../outside", ""};
  constexpr std::string_view kHeader{"PK\1\2", 4};
  for (std::size_t at = bytes.find(kHeader); at != std::string_view::npos;
       at = bytes.find(kHeader, at + 1)) {
    if (at + 46 > bytes.size()) break;
    auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
    std::size_t length = byte(28) | (std::size_t{byte(29)} << 8);
    names.emplace_back(bytes.substr(at + 46, length));
  }
  return names;
}

}  // namespace

ZINDELO_FUZZ_TARGET(Zip) {
  static zindelo::fuzz::Scratch scratch("zip");
  auto file = scratch.write("main.obb", bytes);
  auto archive = zindelo::ZipArchive::open(file);
  if (!archive) return;
  for (const std::string& name : namesIn(zindelo::fuzz::text(bytes))) {
    (void)zindelo::ZipArchive::isSafeEntryName(name);
    (void)archive->contains(name);
    (void)archive->read(name);
  }
}
