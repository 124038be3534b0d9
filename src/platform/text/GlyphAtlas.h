#pragma once
// Packs 8-bit coverage bitmaps (glyphs) into one RGBA picture: white RGB with
// the coverage in alpha, so a shader multiplies it by a colour. Shelf packing;
// when a bitmap finds no room, everything is re-packed tallest first, and the
// picture doubles in size until it fits (up to a limit). CPU only: Font
// uploads the picture into its texture.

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
  void redraw(int width, int height);

  int maxSize_;
  Image image_;
  std::vector<Entry> entries_;
  std::vector<Shelf> shelves_;
  std::uint64_t generation_ = 0;
};

}  // namespace zindelo
