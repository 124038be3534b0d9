#pragma once
// The other installed fonts a Font draws characters from when its own face
// lacks them, so text in any script shows: DejaVu's fonts, then Noto's (the
// packages fonts-dejavu-core and fonts-noto-core, which scripts/setup
// installs), found by listing their folders the first time a character is
// missing. Missing folders are skipped silently; a character no font has is
// drawn as the asking font's missing-glyph box.
//
// Only the regular style of each family is tried (DejaVuSans.ttf,
// NotoSans-Regular.ttf, NotoSansArabic-Regular.ttf, ...), the folder's main
// family first. A font's character map is read when a character first gets as
// far as it and kept as ranges, so looking up a character again opens nothing;
// a font's face stays open once it has drawn a glyph.
// Main thread only. Private to text/: Font uses it.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct FT_FaceRec_;  // FreeType's face; the header stays out of this one

namespace zindelo {

class FontFallback {
 public:
  // /usr/share/fonts/truetype/dejavu, /usr/share/fonts/truetype/noto and
  // /usr/share/fonts/opentype/noto.
  static const std::vector<std::filesystem::path>& defaultFolders();
  // The one every Font uses, over the default folders.
  static FontFallback& shared();

  explicit FontFallback(std::vector<std::filesystem::path> folders);
  ~FontFallback();
  FontFallback(const FontFallback&) = delete;
  FontFallback& operator=(const FontFallback&) = delete;

  // The font files tried, in order (the folders are listed on first use).
  const std::vector<std::filesystem::path>& files();
  // The first font that has the character: its place in files(), or none.
  std::optional<std::size_t> find(char32_t codePoint);
  // That font's face, open from now on, set to `pixelSize` pixels per em;
  // null if it cannot be opened or sized.
  FT_FaceRec_* face(std::size_t font, int pixelSize);

 private:
  struct Library;
  struct Entry {
    std::filesystem::path file;
    bool scanned = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;  // characters it has, [first, last], sorted
    FT_FaceRec_* face = nullptr;
    int pixelSize = 0;
  };

  void list();
  void scan(Entry& entry);
  static bool covers(const Entry& entry, char32_t codePoint);

  std::vector<std::filesystem::path> folders_;
  bool listed_ = false;
  std::vector<Entry> entries_;
  std::vector<std::filesystem::path> files_;
  std::unique_ptr<Library> library_;
};

}  // namespace zindelo
