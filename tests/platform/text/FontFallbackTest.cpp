// Characters a font lacks: drawn from the installed fallback fonts (DejaVu,
// Noto) into the font's own atlas, or, when no font has them, as the face's
// missing-glyph box, one atlas entry shared by all of them. And the atlas
// texture, which follows the atlas by uploading only what changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/io/AppPaths.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureReadBack.h"
#include "platform/text/Font.h"
#include "platform/text/FontFallback.h"
#include "platform/text/TextLayout.h"

namespace zindelo {
namespace {

std::shared_ptr<Font> openFont(const std::string& name) {
  return Font::open(name, AppPaths().assetsRoot()).valueOr(nullptr);
}

bool sameBox(const Glyph& a, const Glyph& b) {
  return a.uvMin == b.uvMin && a.uvMax == b.uvMax && a.size == b.size && a.advance == b.advance &&
         a.bearing == b.bearing;
}

// Characters that neither the font nor any fallback font installed here has.
std::vector<char32_t> inNoFont(const Font& font) {
  std::vector<char32_t> found;
  for (char32_t c : {U'\uE000', U'\uE001', U'\uE0A5', U'\uF8FE', U'\U000F0000', U'\U000F0001',
                     U'\U000FFFFD', U'\U0010FFFD', U'\u4E2D', U'\u6587'}) {
    if (!font.hasCharacter(c) && !FontFallback::shared().find(c)) found.push_back(c);
  }
  return found;
}

class FontFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = openFont(Font::kBuiltInName);  // Liberation Sans
    ASSERT_TRUE(font_) << "the built-in font is missing";
  }
  std::shared_ptr<Font> font_;
};

TEST_F(FontFallbackTest, ACharacterTheFontLacksComesFromAFallbackFont) {
  struct Case {
    char32_t c;
    const char* from;  // the family expected to have it
  };
  int checked = 0;
  for (const Case& k :
       {Case{U'\u0531', "DejaVu"}, Case{U'\u10D0', "DejaVu"}, Case{U'\uFFFD', "DejaVu"},
        Case{U'\u0915', "Noto"}, Case{U'\u0E01', "Noto"}}) {
    ASSERT_FALSE(font_->hasCharacter(k.c)) << std::hex << static_cast<unsigned>(k.c);
    const auto source = FontFallback::shared().find(k.c);
    if (!source) continue;  // that fallback font is not installed here
    const std::filesystem::path file = FontFallback::shared().files()[*source];
    EXPECT_NE(file.filename().string().find(k.from), std::string::npos) << file;

    const Glyph glyph = font_->glyph(k.c, 64);
    EXPECT_TRUE(glyph.fallback);
    EXPECT_NE(glyph.index, 0u);
    EXPECT_TRUE(glyph.visible());
    // The fallback font's own glyph, in this font's atlas.
    auto own = Font::fromFile(file, file.filename().string()).valueOr(nullptr);
    ASSERT_TRUE(own);
    const Glyph expected = own->glyph(k.c, 64);
    EXPECT_EQ(glyph.index, expected.index);
    EXPECT_EQ(glyph.size, expected.size);
    EXPECT_FLOAT_EQ(glyph.advance, expected.advance);
    EXPECT_EQ(glyph.bearing, expected.bearing);
    EXPECT_GE(glyph.uvMin.x, 0.0f);
    EXPECT_LE(glyph.uvMax.y, 1.0f);
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "neither DejaVu nor Noto is installed";
  // A character the font has is still its own.
  EXPECT_FALSE(font_->glyph(U'A', 64).fallback);
}

TEST_F(FontFallbackTest, EveryCharacterNoFontHasSharesOneBox) {
  const std::vector<char32_t> missing = inNoFont(*font_);
  ASSERT_GE(missing.size(), 4u);
  font_->glyph(U'A', 96);
  const std::size_t entries = font_->atlas().count();
  const Glyph box = font_->glyph(missing[0], 96);
  EXPECT_TRUE(box.visible());  // Liberation's box is drawn
  EXPECT_EQ(box.index, 0u);
  EXPECT_FALSE(box.fallback);
  for (char32_t c : missing) {
    const Glyph glyph = font_->glyph(c, 96);
    EXPECT_TRUE(sameBox(glyph, box)) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(glyph.index, 0u);
  }
  // Typed all at once, and the control characters typed text can hold, too.
  std::u32string many(missing.begin(), missing.end());
  many += U"\u0001\u0008\u001B";
  font_->requestCharacters(many, 96);
  EXPECT_TRUE(sameBox(font_->glyph(U'\u0008', 96), box));
  EXPECT_EQ(font_->atlas().count(), entries + 1);  // one box, not one a character
  // Another size has its own box: one more entry for all of them.
  font_->requestCharacters(many, 40);
  EXPECT_EQ(font_->atlas().count(), entries + 2);
  EXPECT_TRUE(sameBox(font_->glyph(missing.back(), 40), font_->glyph(missing[0], 40)));
}

TEST_F(FontFallbackTest, WithoutFallbackEveryMissingCharacterShowsTheSharedBox) {
  font_->setFallback(nullptr);
  const Glyph box = font_->glyph(U'\uE000', 64);
  const std::size_t entries = font_->atlas().count();
  for (char32_t c : {U'\u0531', U'\u0915', U'\uFFFD', U'\u4E2D'}) {
    const Glyph glyph = font_->glyph(c, 64);
    EXPECT_FALSE(glyph.fallback);
    EXPECT_TRUE(sameBox(glyph, box));
  }
  EXPECT_EQ(font_->atlas().count(), entries);
}

TEST(FontFallbackFoldersTest, MissingFoldersAreSkippedSilently) {
  FontFallback none({"/nonexistent/zindelo-fonts", "/proc/self/nonexistent"});
  EXPECT_TRUE(none.files().empty());
  EXPECT_FALSE(none.find(U'\u0531'));
  EXPECT_EQ(none.face(0, 64), nullptr);

  auto font = openFont(Font::kBuiltInName);
  ASSERT_TRUE(font);
  font->setFallback(&none);
  EXPECT_TRUE(sameBox(font->glyph(U'\u0531', 64), font->glyph(U'\uE000', 64)));
}

TEST(FontFallbackFoldersTest, TriesTheRegularStyleOfEachFamilyMainFamilyFirst) {
  const auto& files = FontFallback::shared().files();
  if (files.empty()) GTEST_SKIP() << "no fallback fonts installed";
  for (const auto& file : files) {
    const std::string stem = file.stem().string();
    EXPECT_TRUE(stem.find('-') == std::string::npos || stem.ends_with("-Regular")) << file;
  }
  const std::string first = files.front().filename().string();
  EXPECT_TRUE(first == "DejaVuSans.ttf" || first == "NotoSans-Regular.ttf") << first;
}

// What the GPU holds is what the atlas holds, through many glyphs, each
// uploaded by itself (a rectangle), and through the atlas growing (all of it)
// and re-packing in place (the rows in use).
TEST(FontAtlasTextureTest, TheGpuTextureMatchesTheCpuAtlasAfterManyAdditions) {
  auto host = testutil::makeRenderHost({8, 8});
  if (!host->rendering()) GTEST_SKIP() << "no GL context";
  Log::setEcho(false);
  auto font = openFont("DejaVuSans.ttf");
  ASSERT_TRUE(font);
  Texture& texture = *font->texture();
  auto expectMatch = [&](const char* when, char32_t c) {
    const Image& atlas = font->atlas().image();
    ASSERT_EQ(texture.size(), glm::ivec2(atlas.width, atlas.height)) << when;
    ASSERT_EQ(texture.pixels().pixels, atlas.pixels)
        << when << " at U+" << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(testutil::readBackTexture(texture).pixels, atlas.pixels)
        << when << " at U+" << std::hex << static_cast<unsigned>(c);
  };
  texture.bind(0);
  int grown = 0, repacked = 0, inPlace = 0;
  for (char32_t c = 0x21; c < 0x600 && (grown < 2 || repacked < 2 || inPlace < 50); ++c) {
    if (!font->hasCharacter(c)) continue;
    const glm::ivec2 size = texture.size();
    const std::uint64_t generation = font->atlasGeneration();
    // Sizes that vary, so shelves fill unevenly and re-packing pays.
    font->glyph(c, 24 + static_cast<int>(c * 37 % 80));
    if (texture.size() != size) {
      ++grown;
      expectMatch("after growing", c);
    } else if (font->atlasGeneration() != generation) {
      ++repacked;
      expectMatch("after re-packing", c);
    } else {
      ++inPlace;
      texture.bind(0);  // a rectangle's upload, checked all together now and then
      if (inPlace % 40 == 0) expectMatch("after glyphs placed in turn", c);
    }
  }
  EXPECT_GE(grown, 2);
  EXPECT_GE(repacked, 2);
  EXPECT_GE(inPlace, 50);
  expectMatch("at the end", 0);
  Log::setEcho(true);
}

// The fault input: 34 bytes of typed / 3D text, stray and truncated UTF-8,
// NULs and control characters, laid out at a large size. Nothing in it is
// drawn twice into the atlas: one box for every character no font has, the
// replacement character (which Liberation Sans lacks) from a fallback font.
TEST(FontFaultInputTest, SlowAtlasInputLaysOutWithOneSharedBoxAndTheFallback) {
  std::ifstream in(std::string(ZINDELO_TESTDATA_DIR) + "/faults/utf8_slow_unit_atlas.bin",
                   std::ios::binary);
  ASSERT_TRUE(in);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 34u);
  const std::u32string text = Utf8::decode(bytes);
  auto font = openFont(Font::kBuiltInName);
  ASSERT_TRUE(font);

  // 3D text at a large font size: glyphs at the largest raster size.
  TextLayout::Settings settings;
  settings.pixelSize = 256;
  settings.em = 40;
  TextLayout::requestGlyphs(*font, text, settings);
  const TextLayout layout = TextLayout::build(*font, text, settings);
  const int pixels = layout.pixelSize();
  EXPECT_EQ(layout.lines().size(), 2u);  // one "\n"
  std::u32string visible;
  for (char32_t c : text) {
    if (c > 0x20 && c != 0x7F && visible.find(c) == std::u32string::npos) visible.push_back(c);
  }
  ASSERT_NE(visible.find(Utf8::kReplacement), std::u32string::npos);
  std::size_t drawn = 0;
  for (char32_t c : text) drawn += c > 0x20 && c != 0x7F;
  EXPECT_EQ(layout.quads().size(), drawn);
  // One atlas entry for each different visible character, and no more.
  EXPECT_EQ(font->atlas().count(), visible.size());
  const Glyph replacement = font->glyph(Utf8::kReplacement, pixels);
  EXPECT_TRUE(replacement.visible());
  if (FontFallback::shared().find(Utf8::kReplacement)) {
    EXPECT_TRUE(replacement.fallback);
    EXPECT_NE(replacement.index, 0u);
  } else {
    EXPECT_EQ(replacement.index, 0u);  // no fallback font here: the box
  }

  // Asked for every character, control characters too, they all share the
  // one box, however many there are.
  font->requestCharacters(text, pixels);
  const std::size_t withBox = font->atlas().count();
  EXPECT_EQ(withBox, visible.size() + 1);
  const Glyph box = font->glyph(U'\0', pixels);
  EXPECT_EQ(box.index, 0u);
  for (char32_t c : text) {
    if (c < 0x20 || c == 0x7F)
      EXPECT_TRUE(sameBox(font->glyph(c, pixels), box)) << static_cast<unsigned>(c);
  }
  std::u32string more;
  for (char32_t c = 1; c < 0x20; ++c) more.push_back(c);
  font->requestCharacters(more + text + text, pixels);
  EXPECT_EQ(font->atlas().count(), withBox);
}

}  // namespace
}  // namespace zindelo
