/*
 * Packs glyph coverage bitmaps into one RGBA picture and records which texels changed. add first
 * looks for room on the current shelves and draws just the new bitmap; failing that, it re-packs
 * every entry with packAll, at the same size and then at larger ones, and has redraw rebuild the
 * picture. Each entry keeps its own coverage bytes, since redraw needs them after entries move. An
 * id is an index into entries_, so packing sorts separate index lists and leaves the entries in
 * their order.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <tuple>
#include <utility>

namespace zindelo {

namespace {

Image blankAtlas(int width, int height) {
  Image image = Image::blank(width, height, 4);
  // White everywhere, transparent where no glyph is: filtering across a
  // glyph's edge then fades its alpha without darkening its colour.
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
  }
  return image;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : maxSize_(std::max(maxSize, 1)) {
  int size = std::clamp(initialSize, 1, maxSize_);
  image_ = blankAtlas(size, size);
  // The first takeChanges reports the whole picture, even before any bitmap is added.
  changes_.all = true;
}

GlyphAtlas::Rect GlyphAtlas::rect(std::size_t id) const {
  if (id >= entries_.size()) return {};
  const Entry& e = entries_[id];
  return {e.x, e.y, e.width, e.height};
}

// The gap is added to the right of and above each bitmap, while shelves start at kGap from the
// left and bottom edges. A 10 x 12 bitmap takes a 12 x 14 slot: the first lands at (2, 2), the
// next on that shelf at x = 14, and a second shelf starts at y = 16. The entry's position is
// written only on success.
bool GlyphAtlas::place(Entry& entry, int width, int height, std::vector<Shelf>& shelves) {
  const int slotWidth = entry.width + kGap;
  const int slotHeight = entry.height + kGap;
  // Best fit: the lowest shelf that is tall enough and has room left, so tall
  // shelves are not filled with small glyphs while a fitting one exists.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves) {
    if (shelf.height >= slotHeight && shelf.used + slotWidth <= width &&
        (!best || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (!best) {
    // A new shelf goes on top of the last, so shelves.back() is the highest one; rowsUsed relies
    // on this.
    int top = shelves.empty() ? kGap : shelves.back().y + shelves.back().height;
    if (top + slotHeight > height || kGap + slotWidth > width) return false;
    shelves.push_back({top, slotHeight, kGap});
    best = &shelves.back();
  }
  entry.x = best->used;
  entry.y = best->y;
  best->used += slotWidth;
  return true;
}

// The shelves are replaced only on success, but entries tried before a failure have already lost
// their old x and y, so the caller must save those. With the tallest first, each later slot is low
// enough for every shelf already open, and only width decides whether it fits.
bool GlyphAtlas::packAll(int width, int height) {
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return entries_[a].height > entries_[b].height;
  });
  std::vector<Shelf> shelves;
  for (std::size_t id : order) {
    if (!place(entries_[id], width, height, shelves)) return false;
  }
  shelves_ = std::move(shelves);
  return true;
}

void GlyphAtlas::blitRow(const Entry& entry, int row) {
  const std::uint8_t* source =
      entry.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(entry.width);
  std::uint8_t* alpha = image_.pixel(entry.x, entry.y + row) + 3;
  for (int column = 0; column < entry.width; ++column, alpha += 4) *alpha = *source++;
}

void GlyphAtlas::blit(const Entry& entry) {
  for (int row = 0; row < entry.height; ++row) blitRow(entry, row);
}

int GlyphAtlas::rowsUsed() const {
  return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
}

// Once the whole picture is marked, single rectangles add nothing and are dropped. The 33rd
// rectangle collapses the list into one bounding box, which later rectangles then join as separate
// entries.
void GlyphAtlas::markChanged(const Rect& rect) {
  if (changes_.all || rect.width <= 0 || rect.height <= 0) return;
  std::vector<Rect>& regions = changes_.regions;
  regions.push_back(rect);
  if (regions.size() <= kMaxChangedRegions) return;
  int x0 = image_.width, y0 = image_.height, x1 = 0, y1 = 0;
  for (const Rect& r : regions) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.width);
    y1 = std::max(y1, r.y + r.height);
  }
  regions.assign(1, Rect{x0, y0, x1 - x0, y1 - y0});
}

GlyphAtlas::Changes GlyphAtlas::takeChanges() {
  return std::exchange(changes_, Changes{});
}

// Expects entries and shelves_ to hold the new layout already, so rowsUsedBefore must be taken
// before packAll replaces the shelves.
void GlyphAtlas::redraw(int width, int height, int rowsUsedBefore) {
  int rowsToClear = 0;
  if (width != image_.width || height != image_.height) {
    // A new picture starts out transparent, so rowsToClear stays 0 and clear does nothing.
    image_ = blankAtlas(width, height);
    changes_ = {true, {}};
  } else {
    // RGB is white everywhere already: only the coverage of the rows in use before or now changes.
    rowsToClear = std::min(std::max(rowsUsedBefore, rowsUsed()), height);
    // One rectangle over the used rows replaces the pending ones, which all lie inside it. If the
    // whole picture was still pending, that mark stays.
    changes_.regions.clear();
    markChanged({0, 0, width, rowsToClear});
  }
  const std::vector<std::uint8_t> blank = blankAtlas(width, 1).pixels;
  auto clear = [&](int x0, int x1, int y) {
    if (y >= rowsToClear || x0 >= x1) return;
    std::memcpy(image_.pixel(x0, y), blank.data(), static_cast<std::size_t>(x1 - x0) * 4);
  };
  // Row by row, shelf by shelf, so the picture (64 MB at the largest size) is
  // gone through once, in order: each row's entries, and what lies between them cleared.
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Entries on one shelf share their y, so this order groups them by shelf, left to right.
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return std::tie(entries_[a].y, entries_[a].x) < std::tie(entries_[b].y, entries_[b].x);
  });
  int y = 0;
  for (std::size_t first = 0, end = 0; first < order.size(); first = end) {
    const int shelfY = entries_[order[first]].y;
    int shelfHeight = 0;
    for (end = first; end < order.size() && entries_[order[end]].y == shelfY; ++end) {
      shelfHeight = std::max(shelfHeight, entries_[order[end]].height);
    }
    // shelfHeight counts bitmap rows without the gap, so the gap rows below this shelf are cleared
    // here, and those above the last shelf by the final loop.
    for (; y < shelfY; ++y) clear(0, width, y);
    for (int row = 0; row < shelfHeight; ++row, ++y) {
      int x = 0;
      for (std::size_t k = first; k < end; ++k) {
        const Entry& entry = entries_[order[k]];
        // x stays put for an entry that ends below this row, so the next clear also wipes the
        // space above it.
        if (row >= entry.height) continue;
        clear(x, entry.x, y);
        blitRow(entry, row);
        x = entry.x + entry.width;
      }
      clear(x, width, y);
    }
  }
  for (; y < rowsToClear; ++y) clear(0, width, y);
}

std::optional<std::size_t> GlyphAtlas::add(int width, int height,
                                           std::vector<std::uint8_t> coverage) {
  if (width <= 0 || height <= 0 ||
      coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  entries_.push_back({width, height, std::move(coverage)});
  const std::size_t id = entries_.size() - 1;
  // Nothing already placed moves on this path, so the generation stays as it is.
  if (place(entries_.back(), image_.width, image_.height, shelves_)) {
    const Entry& entry = entries_.back();
    blit(entry);
    markChanged({entry.x, entry.y, entry.width, entry.height});
    return id;
  }

  // Incremental packing leaves gaps; a fresh tallest-first packing often fits
  // at the same size, and otherwise the picture grows, wider first.
  std::vector<std::pair<int, int>> placed;
  for (const Entry& e : entries_) placed.emplace_back(e.x, e.y);
  std::vector<Shelf> shelvesBefore = shelves_;
  const int rowsBefore = rowsUsed();
  int w = image_.width, h = image_.height;
  while (true) {
    if (packAll(w, h)) {
      redraw(w, h, rowsBefore);
      ++generation_;
      return id;
    }
    if (w >= maxSize_ && h >= maxSize_) break;
    // From 256 x 256 the sizes tried are 512 x 256, 512 x 512, 1024 x 512 and so on, each side
    // capped at maxSize_.
    if (w <= h && w < maxSize_) {
      w = std::min(w * 2, maxSize_);
    } else {
      h = std::min(h * 2, maxSize_);
    }
  }
  // The picture has not been touched, because redraw runs only after a successful packing; putting
  // back positions and shelves makes them match it again.
  entries_.pop_back();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::tie(entries_[i].x, entries_[i].y) = placed[i];
  }
  shelves_ = std::move(shelvesBefore);
  return std::nullopt;
}

}  // namespace zindelo
