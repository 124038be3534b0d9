/*
 * Opens real font files by name and checks what comes back: the family found, the error text, the
 * metrics, the glyph pixels and the material. The name lookup tries an assets root first and then
 * the system font folders, so temporary folders stand in for the assets where a test needs its own
 * files. Asking for a glyph draws it into the font's atlas, and the later tests follow that from
 * the UVs to the texels, through growth of the atlas and on to the shared material. The fonts
 * named here must be installed for the tests to pass.
 */
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/io/AppPaths.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

const std::filesystem::path kLiberationSans =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct NameCase {
  const char* name;
  const char* family;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class FontNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FontNameTest, OpensByNameFromTheSystemFolders) {
  AssetLibrary library(AppPaths().assetsRoot());
  auto fontLoaded = library.tryLoad<Font>(GetParam().name);
  // The result is tested before it is dereferenced; on failure the error text is printed and the
  // test stops.
  ASSERT_TRUE(fontLoaded) << fontLoaded.error();
  auto font = *fontLoaded;
  EXPECT_EQ(font->familyName(), GetParam().family);
}

// Arial resolves to Liberation Sans, with or without the folder prefix or the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, FontNameTest,
    ::testing::Values(
        NameCase{"Arial.ttf", "Liberation Sans"}, NameCase{"fonts/Arial.ttf", "Liberation Sans"},
        NameCase{"Arial", "Liberation Sans"}, NameCase{"DejaVuSans.ttf", "DejaVu Sans"},
        NameCase{"LiberationSerif-Regular.ttf", "Liberation Serif"},
        NameCase{"NotoSans-Regular", "Noto Sans"},
        NameCase{"fontawesome-webfont.ttf", "FontAwesome"},
        // The text panel's fonts from their own packages'
        // folders, named from the system font folders.
        NameCase{"comfortaa/Comfortaa-Bold.ttf", "Comfortaa"},
        NameCase{"dancingscript/DancingScript-Bold.otf", "Dancing Script"},
        NameCase{"lobster/lobster.otf", "Lobster Two"},
        NameCase{"bebas-neue/BebasNeue-Bold.otf", "Bebas Neue"},
        NameCase{"ebgaramond/EBGaramond12-Regular.otf", "EB Garamond"},
        NameCase{"DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono"},
        // By bare file name, from a package's own subfolder.
        NameCase{"Comfortaa-Bold.ttf", "Comfortaa"}, NameCase{"BebasNeue-Bold", "Bebas Neue"}),
    testutil::PrintedName());

TEST(FontTest, AssetsFontsFolderComesFirst) {
  testutil::TempDir assets{"font"};  // an assets root of its own
  std::filesystem::create_directories(assets / "fonts");
  // DejaVu Sans is stored under Arial's name, so the family tells which file was opened: the
  // system folders would give Liberation Sans for the same name.
  std::filesystem::copy_file(kDejaVuSans, assets / "fonts" / "Arial.ttf");
  auto font = Font::open("Arial.ttf", assets.path());
  ASSERT_TRUE(font) << font.error();
  EXPECT_EQ((*font)->familyName(), "DejaVu Sans");
}

struct BadCase {
  const char* label;
  const char* name;
  // No value means no file is written, while an empty string writes a file of zero bytes; the two
  // are separate cases.
  std::optional<std::string> contents;  // written to assets/fonts/NAME
  // Text the error must contain. Where it is just the file name, the wording is left open.
  const char* reason;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.label;
}

class FontBadFileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(FontBadFileTest, GivesAClearErrorAndNoFont) {
  testutil::TempDir assets{"font"};  // an assets root of its own
  std::filesystem::create_directories(assets / "fonts");
  if (GetParam().contents)
    assets.write(std::filesystem::path("fonts") / GetParam().name, *GetParam().contents);
  AssetLibrary library(assets.path());
  auto failed = library.tryLoad<Font>(GetParam().name);
  EXPECT_FALSE(failed);
  const std::string& error = failed.error();
  EXPECT_NE(error.find(GetParam().name), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The damaged contents are built with an explicit length, 6 bytes plus the 7 letters of "garbage",
// because the first NUL would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontBadFileTest,
    ::testing::Values(BadCase{"missing", "NoSuchFont.ttf", std::nullopt, "not found"},
                      BadCase{"outside_the_folders", "../../etc/passwd", std::nullopt, "not found"},
                      BadCase{"text", "Notes.ttf", "this is not a font", "not a font file"},
                      BadCase{"empty", "Empty.ttf", "", "Empty.ttf"},
                      BadCase{"damaged_header", "Damaged.ttf",
                              std::string("\x00\x01\x00\x00\x00\x20garbage", 13), "Damaged.ttf"}),
    testutil::PrintedName());

TEST(FontTest, BuiltInIsLiberationSansWithItsMetrics) {
  auto font = Font::builtIn();
  ASSERT_TRUE(font);
  EXPECT_EQ(font, Font::builtIn());  // shared while held
  // Both paths are resolved first, so a symbolic link to the same file still compares equal.
  EXPECT_EQ(std::filesystem::canonical(font->file()), std::filesystem::canonical(kLiberationSans));
  EXPECT_EQ(font->defaultSize(), 13);
  // Liberation Sans: ascender 1854, descender -434, line height 2355 of 2048 units.
  EXPECT_NEAR(font->ascender(), 0.905f, 0.001f);
  // Metrics are fractions of the em: -434 / 2048 is about -0.212, and 2355 / 2048 about 1.150.
  EXPECT_NEAR(font->descender(), -0.212f, 0.001f);
  EXPECT_NEAR(font->lineHeight(), 1.150f, 0.001f);
  // Metric-compatible with the font it stands in for: "A" advances 1366 units.
  EXPECT_NEAR(font->glyph(U'A', 64).advance, 1366.0f / 2048.0f * 64.0f, 0.01f);
}

TEST(FontTest, GlyphsLandInTheAtlasTextureAsWhiteCoverage) {
  auto font = Font::open("Arial.ttf", AppPaths().assetsRoot()).valueOr(nullptr);
  ASSERT_TRUE(font);
  const Glyph a = font->glyph(U'A', 64);
  ASSERT_TRUE(a.visible());
  const Texture& texture = *font->texture();
  ASSERT_EQ(texture.size(), glm::ivec2(font->atlas().width(), font->atlas().height()));
  const glm::vec2 size(texture.size());
  // UVs times the texture size give texels; low is the first one inside the glyph and high is one
  // past the last.
  const glm::ivec2 low(a.uvMin * size), high(a.uvMax * size);
  EXPECT_EQ(high - low, a.size);
  float most = 0;
  for (int y = low.y; y < high.y; ++y) {
    for (int x = low.x; x < high.x; ++x) {
      Color c = texture.getPixel(x, y);
      // White everywhere, so the three colours add up to 3; the glyph's shape is in the alpha
      // alone.
      EXPECT_EQ(c.r + c.g + c.b, 3.0f);
      most = std::max(most, c.a);
    }
  }
  // Edge texels may be partly covered, but somewhere inside the strokes the coverage must be full.
  EXPECT_EQ(most, 1.0f);
  // Outside, in the gap around it, nothing.
  EXPECT_EQ(texture.getPixel(low.x - 1, low.y).a, 0.0f);
  EXPECT_EQ(texture.getPixel(high.x, high.y - 1).a, 0.0f);
}

TEST(FontTest, BlanksMissingCharactersAndKerning) {
  auto font = Font::builtIn();
  ASSERT_TRUE(font);
  const Glyph space = font->glyph(U' ', 64);
  EXPECT_FALSE(space.visible());
  // A blank has nothing to draw yet still moves the pen.
  EXPECT_GT(space.advance, 0);

  // A character no font has (private use) draws the face's "missing character" box.
  EXPECT_FALSE(font->hasCharacter(U'\U000F0000'));
  const Glyph missing = font->glyph(U'\U000F0000', 64);
  EXPECT_EQ(missing.index, 0u);
  EXPECT_GT(missing.advance, 0);

  ASSERT_TRUE(font->hasKerning());
  EXPECT_LT(font->kerning(U'A', U'V', 64), 0);
  // Kerning is in pixels and scales with the size, so twice the size gives twice the value.
  EXPECT_FLOAT_EQ(font->kerning(U'A', U'V', 128), 2 * font->kerning(U'A', U'V', 64));
  EXPECT_EQ(font->kerning(U'H', U'H', 64), 0);
}

TEST(FontTest, AtlasGrowsAndKeepsEarlierGlyphs) {
  auto font = Font::open("DejaVuSans.ttf", AppPaths().assetsRoot()).valueOr(nullptr);
  ASSERT_TRUE(font);
  const Glyph first = font->glyph(U'Q', 128);
  // Reads the texture size on each call, because growth changes it. The glyph passed in must carry
  // UVs from the current atlas.
  auto coverageOf = [&](const Glyph& g) {
    const glm::vec2 size(font->texture()->size());
    const glm::ivec2 low(g.uvMin * size);
    std::vector<float> alpha;
    for (int y = 0; y < g.size.y; ++y) {
      for (int x = 0; x < g.size.x; ++x)
        alpha.push_back(font->texture()->getPixel(low.x + x, low.y + y).a);
    }
    return alpha;
  };
  // Has to be read before the big request, while the UVs in first still match the texture.
  const std::vector<float> before = coverageOf(first);
  const std::uint64_t generation = font->atlasGeneration();
  int rebuilt = 0;
  font->atlasRebuilt().add(Delegate<>([&rebuilt] { ++rebuilt; }));

  std::u32string many;
  for (char32_t c = 0x21; c < 0x7F; ++c) many.push_back(c);
  for (char32_t c = 0xC0; c < 0x180; ++c) many.push_back(c);
  // 94 + 192 = 286 characters in one call. Requesting them one by one could announce a rebuild
  // more than once and fail the count below.
  font->requestCharacters(many, 128);

  EXPECT_GT(font->texture()->width() * font->texture()->height(), 256 * 256);
  EXPECT_EQ(font->texture()->size(), glm::ivec2(font->atlas().width(), font->atlas().height()));
  EXPECT_GT(font->atlasGeneration(), generation);
  EXPECT_EQ(rebuilt, 1);  // once per request, however often it grew
  // Asked for again, since growing changes the UVs; the size and every alpha value must match the
  // first drawing.
  const Glyph moved = font->glyph(U'Q', 128);
  EXPECT_EQ(moved.size, first.size);
  EXPECT_EQ(coverageOf(moved), before);
}

TEST(FontTest, SharedMaterialShowsTheAtlasWithTheTextShader) {
  AssetLibrary library(AppPaths().assetsRoot());
  auto font = library.load<Font>("Arial.ttf");
  ASSERT_TRUE(font);
  auto material = font->material();
  ASSERT_TRUE(material);
  EXPECT_EQ(material, font->material());
  EXPECT_EQ(material->mainTexture(), font->texture());
  // The same object, not an equal one: a font loaded through a library takes its shader from
  // there.
  EXPECT_EQ(material->shader(), library.load<Shader>("shaders/text"));
  EXPECT_TRUE(material->transparent());

  // Opened without a library, it reads the same shader file.
  auto alone = Font::open("Arial.ttf", AppPaths().assetsRoot()).valueOr(nullptr);
  ASSERT_TRUE(alone && alone->material()->shader());
  // Compares the source text, as this font has no library to share a shader object through.
  EXPECT_EQ(alone->material()->shader()->source(), material->shader()->source());
}

}  // namespace
}  // namespace zindelo
