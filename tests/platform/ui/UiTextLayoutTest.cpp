/*
 * Lays text out in a fixed rect and checks the result through the quads, the block's size and the
 * caret, without drawing anything. Expected places are mostly derived from a first layout's
 * measured size or from the font's own metrics, so no glyph widths are written into the tests. All
 * of them go through lay(), which prepares the glyphs and then builds.
 */
#include "platform/ui/UiTextLayout.h"

#include <gtest/gtest.h>

#include "platform/core/Utf8.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

class UiTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = engine->assets().load<Font>(Font::kBuiltInName);
    if (!font) GTEST_SKIP() << "the built-in font is missing";
  }
  // The font size stays at 40 units while the pixel size may vary, so tests can change the
  // sharpness alone. Glyphs are requested before the build, for the same characters and pixel size
  // that the build will use.
  UiTextLayout lay(const std::string& text, TextAnchor alignment, int pixelSize = 40,
                   bool keepEnd = false) {
    UiTextLayout::Settings settings;
    settings.fontSize = 40;
    settings.pixelSize = pixelSize;
    settings.alignment = alignment;
    settings.keepEndVisible = keepEnd;
    std::u32string decoded = Utf8::decode(text);
    UiTextLayout::requestGlyphs(*font, decoded, pixelSize);
    return UiTextLayout::build(*font, decoded, settings, kMin, kMax);
  }

  // A rect of 400 x 100 around the origin with y upwards, so the top edge is at 50 and the left
  // one at -200.
  const glm::vec2 kMin{-200, -50}, kMax{200, 50};
  // Made by the member initializer, so it exists by the time SetUp loads the font. The font is
  // declared after it and is therefore released first.
  std::unique_ptr<Engine> engine = testutil::makeEngine();
  std::shared_ptr<Font> font;
};

TEST_F(UiTextLayoutTest, TheAlignmentPlacesTheBlockInTheRect) {
  struct Case {
    TextAnchor alignment;
    float left;    // of the line's advance
    float bottom;  // of the block, the last descender
  };
  // Measures "Hi" once; the width and height do not depend on the alignment and give the expected
  // edges for each case.
  UiTextLayout probe = lay("Hi", TextAnchor::UpperLeft);
  const float w = probe.size().x, h = probe.size().y;
  const Case cases[] = {
      {TextAnchor::UpperLeft, -200, 50 - h},     {TextAnchor::MiddleCenter, -w / 2, -h / 2},
      {TextAnchor::LowerRight, 200 - w, -50},    {TextAnchor::MiddleLeft, -200, -h / 2},
      {TextAnchor::UpperCenter, -w / 2, 50 - h},
  };
  for (const Case& c : cases) {
    UiTextLayout laid = lay("Hi", c.alignment);
    // The caret stands at the end of the line, so taking off the width gives the line's left edge.
    // For LowerRight that is 200 - w.
    EXPECT_NEAR(laid.caretBottom().x - w, c.left, 1e-3) << static_cast<int>(c.alignment);
    EXPECT_NEAR(laid.caretBottom().y, c.bottom, 1e-3) << static_cast<int>(c.alignment);
    EXPECT_NEAR(laid.caretHeight(), h, 1e-3);
  }
  // Glyphs stay inside the block.
  UiTextLayout centred = lay("Hi", TextAnchor::MiddleCenter);
  ASSERT_EQ(centred.quads().size(), 2u);
  for (auto& q : centred.quads()) {
    // One unit of slack, as a glyph's quad may reach slightly past its advance.
    EXPECT_GE(q.min.x, -w / 2 - 1);
    EXPECT_LE(q.max.x, w / 2 + 1);
  }
}

TEST_F(UiTextLayoutTest, TheFontSizeIsAnEmOfCanvasUnitsAtTheScreensPixelSize) {
  EXPECT_EQ(UiTextLayout::pixelSizeFor(40, 1.5f), 60);
  // 40 x 0.01 is 0.4, which is raised to the smallest size of one pixel; 40 x 100 is held at the
  // font's maximum.
  EXPECT_EQ(UiTextLayout::pixelSizeFor(40, 0.01f), 1);
  EXPECT_EQ(UiTextLayout::pixelSizeFor(40, 100), Font::kMaxPixelSize);
  // Twice the pixels for the same font size: sharper, not larger.
  UiTextLayout screen = lay("Hg", TextAnchor::UpperLeft, 40);
  UiTextLayout sharper = lay("Hg", TextAnchor::UpperLeft, 80);
  EXPECT_NEAR(sharper.size().x, screen.size().x, screen.size().x * 1e-3);
  EXPECT_NEAR(screen.caretHeight(), (font->ascender() - font->descender()) * 40, 1e-3);
}

TEST_F(UiTextLayoutTest, TabsAndOtherControlCharactersTakeNoRoom) {
  UiTextLayout plain = lay("ab", TextAnchor::UpperLeft);
  // The last literal is split because a hex escape takes in every hex digit that follows: "\x7fb"
  // would be read as one character.
  for (const char* text : {"a\tb", "a\rb",
                           "\ta\x7f"
                           "b"}) {
    UiTextLayout laid = lay(text, TextAnchor::UpperLeft);
    ASSERT_EQ(laid.quads().size(), 2u) << text;
    // The second quad is compared exactly: even a small advance for the control character would
    // shift the "b".
    EXPECT_EQ(laid.quads()[1].min, plain.quads()[1].min) << text;
    EXPECT_EQ(laid.caretBottom(), plain.caretBottom()) << text;
  }
}

TEST_F(UiTextLayoutTest, LinesStackAndATooWideLineCanShowItsEnd) {
  UiTextLayout one = lay("A", TextAnchor::UpperLeft);
  UiTextLayout two = lay("A\nB", TextAnchor::UpperLeft);
  EXPECT_NEAR(two.size().y - one.size().y, font->lineHeight() * 40, 1e-3);

  const std::string wide = "a line far too wide for this field";
  // Without the kept end the line starts at the left edge and its caret runs out past 200.
  EXPECT_NEAR(lay(wide, TextAnchor::MiddleLeft, 40, false).caretBottom().x,
              -200 + lay(wide, TextAnchor::MiddleLeft).size().x, 1e-3);
  // With it the line is shifted left until the caret meets the right edge; the short text below
  // fits, so it stays at the left.
  EXPECT_NEAR(lay(wide, TextAnchor::MiddleLeft, 40, true).caretBottom().x, 200, 1e-3);
  EXPECT_NEAR(lay("short", TextAnchor::MiddleLeft, 40, true).caretBottom().x,
              -200 + lay("short", TextAnchor::MiddleLeft).size().x, 1e-3);
}

}  // namespace
}  // namespace zindelo
