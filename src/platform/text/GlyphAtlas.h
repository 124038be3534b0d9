#pragma once
// Packs 8-bit coverage bitmaps (glyphs) into one RGBA picture: white RGB with
// the coverage in alpha, so a shader multiplies it by a colour. Shelf packing;
// when a bitmap finds no room, everything is re-packed tallest first, and the
// picture doubles in size until it fits (up to a limit). CPU only: Font
// uploads the picture into its texture, only the parts that changed
// (takeChanges) unless it grew.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/Image.h"

namespace zindelo {

class GlyphAtlas {
 public:
  // Empty texels kept around every bitmap, so bilinear sampling at a quad's
  // edge never reaches a neighbour.
  static constexpr int kGap = 2;

  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;  // texels, y from the bottom row
  };

  explicit GlyphAtlas(int initialSize = 256, int maxSize = 4096);

  // Places a bitmap of width x height coverage bytes, bottom row first. Its id,
  // or none when it cannot fit even at the largest size (nothing moves then).
  std::optional<std::size_t> add(int width, int height, std::vector<std::uint8_t> coverage);

  Rect rect(std::size_t id) const;
  std::size_t count() const { return entries_.size(); }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  int maxSize() const { return maxSize_; }
  const Image& image() const { return image_; }

  // Goes up whenever placed bitmaps move or the picture changes size: texture
  // coordinates handed out before are stale then.
  std::uint64_t generation() const { return generation_; }

  // What changed in the picture since the last takeChanges(): the whole of it
  // (it was made anew at another size), or rectangles of texels, each new
  // bitmap's own or, after a re-pack in place, the rows the shelves cover.
  struct Changes {
    bool all = false;
    std::vector<Rect> regions;
    bool empty() const { return !all && regions.empty(); }
  };
  Changes takeChanges();
  // Past this many separate rectangles, changes merge into their bounding box.
  static constexpr std::size_t kMaxChangedRegions = 32;

 private:
  struct Entry {
    int width, height;
    std::vector<std::uint8_t> coverage;
    int x = 0, y = 0;
  };
  struct Shelf {
    int y, height, used;
  };

  // Finds room for one entry on the shelves of a width x height picture.
  static bool place(Entry& entry, int width, int height, std::vector<Shelf>& shelves);
  // Lays every entry out afresh, tallest first; false when they don't all fit.
  bool packAll(int width, int height);
  void blit(const Entry& entry);
  void blitRow(const Entry& entry, int row);  // row counts from the entry's bottom
  // Draws every entry afresh at their (new) places: in place, clearing only
  // the rows in use before and after, when the size stays.
  void redraw(int width, int height, int rowsUsedBefore);
  int rowsUsed() const;  // the top of the highest shelf
  void markChanged(const Rect& rect);

  int maxSize_;
  Image image_;
  std::vector<Entry> entries_;
  std::vector<Shelf> shelves_;
  std::uint64_t generation_ = 0;
  Changes changes_;
};

}  // namespace zindelo
