/*
 * Drives the glyph atlas with bitmaps whose every texel can be predicted, then checks where they
 * were placed, what the picture holds and what is reported as changed. The bitmaps come from one
 * generator, so the expected texels can be made again from an id instead of being stored. Ids stay
 * valid for the life of an atlas, but a rectangle holds only while the generation number stays the
 * same, so the tests read places after the additions or compare generations first. The change
 * tests keep a second picture up to date from the reported changes alone and compare it with the
 * atlas after each step.
 */
#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace zindelo {
namespace {

// A recognisable bitmap: every texel differs from its neighbours and from other ids' texels.
std::vector<std::uint8_t> pattern(int id, int width, int height) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Values run from 1 to 254, so a texel of a bitmap is never 0 or 255. For id 2 and texel 3 it
    // is 1 + (62 + 21) % 254 = 84.
    coverage[i] = static_cast<std::uint8_t>(1 + (id * 31 + static_cast<int>(i) * 7) % 254);
  }
  return coverage;
}

struct Added {
  std::size_t id;
  int width, height;
};

// Two rectangles are apart when, along at least one axis, one ends kGap or more before the other
// begins. A distance of exactly kGap is enough, hence <= and not <.
bool apart(const GlyphAtlas::Rect& a, const GlyphAtlas::Rect& b) {
  const int gap = GlyphAtlas::kGap;
  return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
         b.y + b.height + gap <= a.y;
}

TEST(GlyphAtlasTest, GrowsAndKeepsEveryBitmapIntactApartAndInside) {
  GlyphAtlas atlas(64, 1024);
  std::vector<Added> added;
  for (int i = 0; i < 300; ++i) {
    // Widths run from 1 to 23 and heights from 1 to 29, in a mixed order: bitmap 5 is 1 + 35 % 23
    // = 13 wide and 1 + 55 % 29 = 27 high.
    const int w = 1 + (i * 7) % 23, h = 1 + (i * 11) % 29;
    auto id = atlas.add(w, h, pattern(i, w, h));
    ASSERT_TRUE(id) << "bitmap " << i;
    added.push_back({*id, w, h});
  }
  // The 300 bitmaps hold far more texels than the 64 by 64 the atlas starts with, so it must have
  // grown on the way.
  EXPECT_GT(atlas.width() * atlas.height(), 64 * 64);
  const Image& image = atlas.image();
  ASSERT_EQ(image.width, atlas.width());
  ASSERT_EQ(image.channels, 4);
  for (std::size_t i = 0; i < added.size(); ++i) {
    // Rectangles are read only now, after the last addition, because growing may have moved the
    // earlier ones.
    const GlyphAtlas::Rect r = atlas.rect(added[i].id);
    ASSERT_EQ(r.width, added[i].width);
    ASSERT_EQ(r.height, added[i].height);
    ASSERT_GE(r.x, GlyphAtlas::kGap);
    ASSERT_GE(r.y, GlyphAtlas::kGap);
    ASSERT_LE(r.x + r.width + GlyphAtlas::kGap, atlas.width());
    ASSERT_LE(r.y + r.height + GlyphAtlas::kGap, atlas.height());
    // Comparing with the earlier bitmaps only still covers each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      ASSERT_TRUE(apart(r, atlas.rect(added[j].id))) << i << " and " << j;
    }
    // Bottom row first, white with the coverage in alpha.
    const auto expected = pattern(static_cast<int>(i), r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        const std::uint8_t* p = image.pixel(r.x + x, r.y + y);
        ASSERT_EQ(p[3], expected[static_cast<std::size_t>(y * r.width + x)]);
        // The bitwise and of the three colour channels is 255 only if each of them is 255.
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
    // The places are noted anew before each addition, so a move allowed in one round is not held
    // against the next.
    for (auto id : ids) before.push_back(atlas.rect(id));
    const std::uint64_t generation = atlas.generation();
    const int w = 3 + i % 9, h = 4 + (i * 5) % 13;
    ids.push_back(*atlas.add(w, h, pattern(i, w, h)));
    // A new generation permits every earlier bitmap to move, so there is nothing to compare in
    // this round.
    if (atlas.generation() != generation) {
      ++generationChanges;
      continue;
    }
    // The list of places is one shorter than ids by now, which leaves out the bitmap just added.
    for (std::size_t j = 0; j < before.size(); ++j) {
      ASSERT_EQ(atlas.rect(ids[j]).x, before[j].x);
      ASSERT_EQ(atlas.rect(ids[j]).y, before[j].y);
    }
  }
  // Without at least one change of generation the loop would never have shown that places hold on
  // both sides of one.
  EXPECT_GT(generationChanges, 0);
}

TEST(GlyphAtlasTest, RefusesWhatCannotFitAndChangesNothing) {
  GlyphAtlas atlas(32, 64);
  auto kept = atlas.add(10, 10, pattern(1, 10, 10));
  ASSERT_TRUE(kept);
  const GlyphAtlas::Rect place = atlas.rect(*kept);
  // A copy of the whole picture, so that even a single texel written by a refused addition shows
  // up below.
  const std::vector<std::uint8_t> pixels = atlas.image().pixels;
  const std::uint64_t generation = atlas.generation();

  EXPECT_FALSE(atlas.add(80, 5, pattern(2, 80, 5)));  // wider than the largest picture
  EXPECT_FALSE(atlas.add(0, 5, {}));
  // The size asks for 16 texels, but the pattern supplies 12.
  EXPECT_FALSE(atlas.add(4, 4, pattern(3, 4, 3)));  // coverage of the wrong size

  EXPECT_EQ(atlas.count(), 1u);
  EXPECT_EQ(atlas.generation(), generation);
  EXPECT_EQ(atlas.rect(*kept).x, place.x);
  EXPECT_EQ(atlas.rect(*kept).y, place.y);
  EXPECT_EQ(atlas.image().pixels, pixels);
}

// What a texture mirroring the atlas does with takeChanges(): copy the changed
// rectangles, or all of it after the atlas was made anew.
void applyChanges(Image& mirror, const GlyphAtlas& atlas, const GlyphAtlas::Changes& changes) {
  // A mirror of another size enters this branch even when the changes don't claim everything, so
  // that the assertion can report it before any row is copied to the wrong place.
  if (changes.all || mirror.width != atlas.width() || mirror.height != atlas.height()) {
    ASSERT_TRUE(changes.all) << "the atlas changed size without saying all of it changed";
    mirror = atlas.image();
    return;
  }
  for (const GlyphAtlas::Rect& r : changes.regions) {
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.width, atlas.width());
    ASSERT_LE(r.y + r.height, atlas.height());
    for (int y = r.y; y < r.y + r.height; ++y) {
      // Copied row by row, since a region may be narrower than the picture and its rows are then
      // not adjacent in memory. Each texel takes four bytes.
      std::copy_n(atlas.image().pixel(r.x, y), static_cast<std::size_t>(r.width) * 4,
                  mirror.pixel(r.x, y));
    }
  }
}

TEST(GlyphAtlasTest, ChangesNameEveryTexelThatChangedAndLittleMore) {
  GlyphAtlas atlas(64, 512);
  Image mirror;
  applyChanges(mirror, atlas, atlas.takeChanges());  // all of it, at first
  ASSERT_EQ(mirror.pixels, atlas.image().pixels);
  int inPlace = 0, repacked = 0, grown = 0;
  for (int i = 0; i < 400; ++i) {
    const int w = 2 + (i * 13) % 19, h = 2 + (i * 7) % 23;
    const int sizeBefore = atlas.width() * atlas.height();
    const std::uint64_t generation = atlas.generation();
    auto id = atlas.add(w, h, pattern(i, w, h));
    // A refusal means the atlas is full at its largest size, which ends the loop without failing
    // the test.
    if (!id) break;
    const GlyphAtlas::Changes changes = atlas.takeChanges();
    ASSERT_FALSE(changes.empty());
    // Size is tested before generation, so that an addition that made the picture larger is
    // counted as growth and not as a re-pack in place.
    if (atlas.width() * atlas.height() != sizeBefore) {
      ++grown;
      EXPECT_TRUE(changes.all);
    } else if (atlas.generation() != generation) {
      ++repacked;  // re-packed in place: the rows in use, not a new picture
      EXPECT_FALSE(changes.all);
      ASSERT_EQ(changes.regions.size(), 1u);
      EXPECT_EQ(changes.regions[0].x, 0);
      EXPECT_EQ(changes.regions[0].y, 0);
      EXPECT_EQ(changes.regions[0].width, atlas.width());
      EXPECT_LT(changes.regions[0].height, atlas.height());
    } else {
      ++inPlace;  // placed where there was room: just its own rectangle
      ASSERT_EQ(changes.regions.size(), 1u);
      const GlyphAtlas::Rect r = atlas.rect(*id), c = changes.regions[0];
      EXPECT_EQ(std::tie(c.x, c.y, c.width, c.height), std::tie(r.x, r.y, r.width, r.height));
    }
    applyChanges(mirror, atlas, changes);
    ASSERT_EQ(mirror.pixels, atlas.image().pixels) << "after bitmap " << i;
    // Taking the changes also clears them, so asking again with no addition in between gives
    // nothing.
    EXPECT_TRUE(atlas.takeChanges().empty());
  }
  // All three outcomes must have occurred, or one of the branches above went unchecked.
  EXPECT_GT(inPlace, 0);
  EXPECT_GT(repacked, 0);
  EXPECT_GT(grown, 0);
}

TEST(GlyphAtlasTest, ChangesGatheredOverSeveralAdditionsStillCoverThemAll) {
  GlyphAtlas atlas(128, 128);
  Image mirror = atlas.image();
  // Drops the changes pending from the start, which the mirror already has, so the first batch is
  // judged on its own additions.
  atlas.takeChanges();
  for (int batch = 0; batch < 6; ++batch) {
    for (int i = 0; i < 40; ++i) {  // more than kMaxChangedRegions
      const int id = batch * 40 + i;
      ASSERT_TRUE(atlas.add(1 + id % 5, 1 + id % 4, pattern(id, 1 + id % 5, 1 + id % 4)));
    }
    const GlyphAtlas::Changes changes = atlas.takeChanges();
    // Each batch makes more additions than the list may hold, so the report has to cover several
    // with one rectangle or declare everything changed.
    EXPECT_LE(changes.regions.size(), GlyphAtlas::kMaxChangedRegions);
    applyChanges(mirror, atlas, changes);
    ASSERT_EQ(mirror.pixels, atlas.image().pixels) << "after batch " << batch;
  }
}

TEST(GlyphAtlasTest, ARefusedBitmapChangesNothingToUpload) {
  GlyphAtlas atlas(32, 32);
  atlas.add(10, 10, pattern(1, 10, 10));
  // Clears the report of the accepted bitmap; whatever is left below could only come from the
  // refused one.
  atlas.takeChanges();
  EXPECT_FALSE(atlas.add(40, 5, pattern(2, 40, 5)));
  EXPECT_TRUE(atlas.takeChanges().empty());
}

}  // namespace
}  // namespace zindelo
