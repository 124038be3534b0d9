#include "platform/text/GlyphAtlas.h"

#include <algorithm>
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
}

GlyphAtlas::Rect GlyphAtlas::rect(std::size_t id) const {
  if (id >= entries_.size()) return {};
  const Entry& e = entries_[id];
  return {e.x, e.y, e.width, e.height};
}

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

void GlyphAtlas::blit(const Entry& entry) {
  for (int row = 0; row < entry.height; ++row) {
    for (int column = 0; column < entry.width; ++column) {
      image_.pixel(entry.x + column, entry.y + row)[3] =
          entry.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(entry.width) +
                         static_cast<std::size_t>(column)];
    }
  }
}

void GlyphAtlas::redraw(int width, int height) {
  image_ = blankAtlas(width, height);
  for (const Entry& entry : entries_) blit(entry);
}

std::optional<std::size_t> GlyphAtlas::add(int width, int height,
                                           std::vector<std::uint8_t> coverage) {
  if (width <= 0 || height <= 0 ||
      coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  entries_.push_back({width, height, std::move(coverage)});
  const std::size_t id = entries_.size() - 1;
  if (place(entries_.back(), image_.width, image_.height, shelves_)) {
    blit(entries_.back());
    return id;
  }

  // Incremental packing leaves gaps; a fresh tallest-first packing often fits
  // at the same size, and otherwise the picture grows, wider first.
  std::vector<std::pair<int, int>> placed;
  for (const Entry& e : entries_) placed.emplace_back(e.x, e.y);
  std::vector<Shelf> shelvesBefore = shelves_;
  int w = image_.width, h = image_.height;
  while (true) {
    if (packAll(w, h)) {
      redraw(w, h);
      ++generation_;
      return id;
    }
    if (w >= maxSize_ && h >= maxSize_) break;
    if (w <= h && w < maxSize_) {
      w = std::min(w * 2, maxSize_);
    } else {
      h = std::min(h * 2, maxSize_);
    }
  }
  entries_.pop_back();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::tie(entries_[i].x, entries_[i].y) = placed[i];
  }
  shelves_ = std::move(shelvesBefore);
  return std::nullopt;
}

}  // namespace zindelo
