#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zindelo {
namespace {

// A recognisable bitmap: every texel differs from its neighbours and from other ids' texels.
std::vector<std::uint8_t> pattern(int id, int width, int height) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    coverage[i] = static_cast<std::uint8_t>(1 + (id * 31 + static_cast<int>(i) * 7) % 254);
  }
  return coverage;
}

struct Added {
  std::size_t id;
  int width, height;
};

bool apart(const GlyphAtlas::Rect& a, const GlyphAtlas::Rect& b) {
  const int gap = GlyphAtlas::kGap;
  return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
         b.y + b.height + gap <= a.y;
}

TEST(GlyphAtlasTest, GrowsAndKeepsEveryBitmapIntactApartAndInside) {
  GlyphAtlas atlas(64, 1024);
  std::vector<Added> added;
  for (int i = 0; i < 300; ++i) {
    const int w = 1 + (i * 7) % 23, h = 1 + (i * 11) % 29;
    auto id = atlas.add(w, h, pattern(i, w, h));
    ASSERT_TRUE(id) << "bitmap " << i;
    added.push_back({*id, w, h});
  }
  EXPECT_GT(atlas.width() * atlas.height(), 64 * 64);
  const Image& image = atlas.image();
  ASSERT_EQ(image.width, atlas.width());
  ASSERT_EQ(image.channels, 4);
  for (std::size_t i = 0; i < added.size(); ++i) {
    const GlyphAtlas::Rect r = atlas.rect(added[i].id);
    ASSERT_EQ(r.width, added[i].width);
    ASSERT_EQ(r.height, added[i].height);
    ASSERT_GE(r.x, GlyphAtlas::kGap);
    ASSERT_GE(r.y, GlyphAtlas::kGap);
    ASSERT_LE(r.x + r.width + GlyphAtlas::kGap, atlas.width());
    ASSERT_LE(r.y + r.height + GlyphAtlas::kGap, atlas.height());
    for (std::size_t j = 0; j < i; ++j) {
      ASSERT_TRUE(apart(r, atlas.rect(added[j].id))) << i << " and " << j;
    }
    // Bottom row first, white with the coverage in alpha.
    const auto expected = pattern(static_cast<int>(i), r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        const std::uint8_t* p = image.pixel(r.x + x, r.y + y);
        ASSERT_EQ(p[3], expected[static_cast<std::size_t>(y * r.width + x)]);
        ASSERT_EQ(p[0] & p[1] & p[2], 255);
      }
    }
  }
}

TEST(GlyphAtlasTest, PlacesHoldUntilTheGenerationChanges) {
  GlyphAtlas atlas(32, 512);
  std::vector<std::size_t> ids;
  int generationChanges = 0;
  for (int i = 0; i < 120; ++i) {
    std::vector<GlyphAtlas::Rect> before;
    for (auto id : ids) before.push_back(atlas.rect(id));
    const std::uint64_t generation = atlas.generation();
    const int w = 3 + i % 9, h = 4 + (i * 5) % 13;
    ids.push_back(*atlas.add(w, h, pattern(i, w, h)));
    if (atlas.generation() != generation) {
      ++generationChanges;
      continue;
    }
    for (std::size_t j = 0; j < before.size(); ++j) {
      ASSERT_EQ(atlas.rect(ids[j]).x, before[j].x);
      ASSERT_EQ(atlas.rect(ids[j]).y, before[j].y);
    }
  }
  EXPECT_GT(generationChanges, 0);
}

TEST(GlyphAtlasTest, RefusesWhatCannotFitAndChangesNothing) {
  GlyphAtlas atlas(32, 64);
  auto kept = atlas.add(10, 10, pattern(1, 10, 10));
  ASSERT_TRUE(kept);
  const GlyphAtlas::Rect place = atlas.rect(*kept);
  const std::vector<std::uint8_t> pixels = atlas.image().pixels;
  const std::uint64_t generation = atlas.generation();

  EXPECT_FALSE(atlas.add(80, 5, pattern(2, 80, 5)));  // wider than the largest picture
  EXPECT_FALSE(atlas.add(0, 5, {}));
  EXPECT_FALSE(atlas.add(4, 4, pattern(3, 4, 3)));  // coverage of the wrong size

  EXPECT_EQ(atlas.count(), 1u);
  EXPECT_EQ(atlas.generation(), generation);
  EXPECT_EQ(atlas.rect(*kept).x, place.x);
  EXPECT_EQ(atlas.rect(*kept).y, place.y);
  EXPECT_EQ(atlas.image().pixels, pixels);
}

}  // namespace
}  // namespace zindelo
