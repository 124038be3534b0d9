/*
 * Finds an installed font that has a given character and opens it for drawing. Folders are listed
 * on first use into an ordered list of entries, and find() walks that order, reading each font's
 * character map once into sorted ranges until one covers the character. The index it returns is
 * what face() takes to open the font and set its size. Entries keep their place once listed, so an
 * index stays valid for the object's life.
 */
#include "platform/text/FontFallback.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <system_error>
#include <tuple>

namespace zindelo {

namespace {

bool isFontFile(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

// The regular style: "NotoSansArabic-Regular", or a bare family name as
// DejaVu has it ("DejaVuSans"; its other styles are "DejaVuSans-Bold" and so on).
bool isRegular(const std::string& stem) {
  const auto dash = stem.find('-');
  return dash == std::string::npos || stem.substr(dash) == "-Regular";
}

// Within a folder: its main family first (DejaVuSans, NotoSans), then the
// other sans families, then the rest, each by name.
int rank(const std::string& stem) {
  // "NotoSansArabic-Regular" has the family "NotoSansArabic", which is not a main family but
  // contains "Sans", so it ranks 1; "NotoSerif-Regular" ranks 2.
  const std::string family = stem.substr(0, stem.find('-'));
  if (family == "DejaVuSans" || family == "NotoSans") return 0;
  if (family.find("Sans") != std::string::npos) return 1;
  return 2;
}

}  // namespace

struct FontFallback::Library {
  FT_Library library = nullptr;
  Library() {
    // Null marks a FreeType that did not start; scan() and face() check for it, so no font then
    // covers anything.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Library() {
    if (library) FT_Done_FreeType(library);
  }
};

const std::vector<std::filesystem::path>& FontFallback::defaultFolders() {
  static const std::vector<std::filesystem::path> folders = {"/usr/share/fonts/truetype/dejavu",
                                                             "/usr/share/fonts/truetype/noto",
                                                             "/usr/share/fonts/opentype/noto"};
  return folders;
}

FontFallback& FontFallback::shared() {
  static FontFallback fallback(defaultFolders());
  return fallback;
}

FontFallback::FontFallback(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)), library_(std::make_unique<Library>()) {}

// Faces must close before their library. This body runs before library_ is destroyed, which gives
// that order.
FontFallback::~FontFallback() {
  for (Entry& entry : entries_) {
    if (entry.face) FT_Done_Face(entry.face);
  }
}

void FontFallback::list() {
  if (listed_) return;
  // Set before the walk, so a missing or unreadable folder is not tried again.
  listed_ = true;
  for (const std::filesystem::path& folder : folders_) {
    std::vector<std::tuple<int, std::string, std::filesystem::path>> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      const std::filesystem::path& file = it->path();
      std::error_code kind;
      if (!it->is_regular_file(kind) || !isFontFile(file)) continue;
      const std::string stem = file.stem().string();
      if (isRegular(stem)) found.emplace_back(rank(stem), stem, file);
    }
    // Sorted per folder, so folder order outweighs rank: every font of the first folder comes
    // before those of the second.
    std::sort(found.begin(), found.end());
    for (auto& [r, stem, file] : found) {
      // Both lists grow together, so an index from find() also names the file in files().
      entries_.push_back(Entry{file, false, {}, nullptr, 0});
      files_.push_back(file);
    }
  }
}

const std::vector<std::filesystem::path>& FontFallback::files() {
  list();
  return files_;
}

void FontFallback::scan(Entry& entry) {
  // Marked first, so a file that cannot be read is opened once and then counts as covering
  // nothing.
  entry.scanned = true;
  if (!library_->library) return;
  FT_Face face = nullptr;
  if (FT_New_Face(library_->library, entry.file.c_str(), 0, &face) != 0) return;
  if (FT_IS_SCALABLE(face) && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    FT_UInt index = 0;
    FT_ULong c = FT_Get_First_Char(face, &index);
    while (index != 0) {
      const auto codePoint = static_cast<char32_t>(c);
      // Consecutive characters extend the last range: 0x41, 0x42, 0x43, 0x61 become (0x41, 0x43)
      // and (0x61, 0x61).
      if (!entry.ranges.empty() && entry.ranges.back().second + 1 == codePoint) {
        entry.ranges.back().second = codePoint;
      } else {
        entry.ranges.emplace_back(codePoint, codePoint);
      }
      c = FT_Get_Next_Char(face, c, &index);
    }
    // The binary search in covers() depends on this order.
    std::sort(entry.ranges.begin(), entry.ranges.end());
  }
  // Closed until it draws: a few hundred faces held open would cost memory for nothing.
  FT_Done_Face(face);
}

bool FontFallback::covers(const Entry& entry, char32_t codePoint) {
  // Finds the first range starting past the character; only the one before it can hold it. With
  // (0x41, 0x5A) and (0x61, 0x7A), 0x5F lands between them and fails because 0x5A is less than
  // 0x5F.
  auto after = std::upper_bound(entry.ranges.begin(), entry.ranges.end(), codePoint,
                                [](char32_t c, const auto& range) { return c < range.first; });
  return after != entry.ranges.begin() && std::prev(after)->second >= codePoint;
}

std::optional<std::size_t> FontFallback::find(char32_t codePoint) {
  list();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    // Scanning waits until the search reaches the entry, so a common character found early leaves
    // later fonts unread.
    if (!entry.scanned) scan(entry);
    if (covers(entry, codePoint)) return i;
  }
  return std::nullopt;
}

// The face stays owned by this object and open until its destructor, so callers must not close it.
// Each font has one face for all sizes: a later call with another size changes the face returned
// earlier, so render before asking again.
FT_FaceRec_* FontFallback::face(std::size_t font, int pixelSize) {
  list();
  if (font >= entries_.size() || !library_->library) return nullptr;
  Entry& entry = entries_[font];
  if (!entry.face) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_->library, entry.file.c_str(), 0, &face) != 0) return nullptr;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    entry.face = face;
  }
  if (entry.pixelSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(entry.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    // Recorded only after success, so a failed size is tried again.
    entry.pixelSize = pixelSize;
  }
  return entry.face;
}

}  // namespace zindelo
