/*
 * Lays out short texts with real fonts and checks the resulting quads, lines and boxes against
 * each other, mostly by changing one setting and comparing two layouts. Text is decoded to code
 * points, its glyphs are requested from the font, and only then is the layout built, since
 * requesting may rearrange the atlas that the quads' texture coordinates point into. Two extents
 * matter throughout: bounds() encloses the ink of the quads, while box() is the block of text that
 * anchoring works with and has a height even without letters.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Utf8.h"
#include "platform/io/AppPaths.h"
#include "support/CaseNames.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

using testutil::VecNear;

// The extent of some of a layout's quads.
Bounds quadsBounds(const TextLayout& layout, std::size_t first, std::size_t end) {
  const auto& quads = layout.quads();
  // Starts from the first quad and not from an empty box, which would pull the origin into the
  // result. The range must therefore hold at least one quad.
  Bounds b{glm::vec3(quads[first].min, 0), glm::vec3(quads[first].max, 0)};
  for (std::size_t q = first; q < end; ++q) {
    b.encapsulate(glm::vec3(quads[q].min, 0));
    b.encapsulate(glm::vec3(quads[q].max, 0));
  }
  return b;
}

Bounds lineBounds(const TextLayout& layout, std::size_t line) {
  const TextLayout::Line& l = layout.lines()[line];
  // endQuad is one past the line's last quad, so a line without visible glyphs must not be passed
  // here.
  return quadsBounds(layout, l.firstQuad, l.endQuad);
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, and the bodies use the font without
  // checking it.
  void SetUp() override { ASSERT_TRUE(font) << "the built-in font is missing"; }

  // Liberation Sans at an em of 1.3 units, measured at 64 pixels per em.
  static TextLayout::Settings settings() {
    TextLayout::Settings s;
    s.em = kEm;
    return s;
  }
  // Requests before it builds, with the same text and settings for both, so that the glyphs looked
  // up while building are already in the atlas.
  TextLayout lay(const std::string& text, const TextLayout::Settings& s = settings()) {
    const std::u32string decoded = Utf8::decode(text);
    TextLayout::requestGlyphs(*font, decoded, s);
    return TextLayout::build(*font, decoded, s);
  }

  static constexpr float kEm = 1.3f;
  std::shared_ptr<Font> font = Font::builtIn();
};

TEST_F(TextLayoutTest, LongerTextIsWider) {
  float previous = 0;
  for (const char* text : {"H", "He", "Hel", "Hell", "Hello", "Hello!"}) {
    const float width = lay(text).bounds().size().x;
    EXPECT_GT(width, previous) << text;
    previous = width;
  }
}

TEST_F(TextLayoutTest, MeasuresTheSameAtEveryPixelSize) {
  TextLayout::Settings small = settings(), large = settings();
  small.pixelSize = 20;
  large.pixelSize = 80;
  const TextLayout a = lay("Sticker palette", small), b = lay("Sticker palette", large);
  // Advances measured at 20 and at 80 pixels per em may round differently, so the widths agree
  // only to a thousandth, while the heights must be equal.
  EXPECT_NEAR(a.box().size().x, b.box().size().x, a.box().size().x * 1e-3);
  EXPECT_EQ(a.box().size().y, b.box().size().y);
  EXPECT_EQ(a.quads().size(), b.quads().size());
  EXPECT_EQ(a.quads().size(), 14u);  // the space has no quad
}

struct AnchorCase {
  TextAnchor anchor;
  float fx, fy;  // fraction of the block from its left and top edges placed at the origin
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
  *os << enumEntries(TextAnchor{})[static_cast<std::size_t>(c.anchor)].first;
}

class TextLayoutAnchorTest : public TextLayoutTest,
                             public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextLayoutAnchorTest, AnchorPutsThatPointOfTheTextAtTheOrigin) {
  const AnchorCase c = GetParam();
  TextLayout::Settings anchored = settings();
  anchored.anchor = c.anchor;
  const TextLayout upperLeft = lay("Hg"), text = lay("Hg", anchored);
  const float e = kEm;
  const Bounds b = text.bounds();

  // The same quads, moved by the anchor's share of the text block.
  const glm::vec3 block = text.box().size();
  // The anchor may move the ink but not resize it.
  EXPECT_LT(glm::length(b.size() - upperLeft.bounds().size()), 1e-5f);
  const glm::vec3 shift = b.center() - upperLeft.bounds().center();
  // The y axis points up and an upper-left block hangs below the origin, so anchoring lower down
  // raises the text. LowerRight, with both fractions 1, moves it left by the full width and up by
  // the full height.
  EXPECT_THAT(glm::vec2(shift), VecNear(glm::vec2(-c.fx * block.x, c.fy * block.y), 1e-5f));

  // Against the ink: within side bearings horizontally, and vertically within
  // the room the font keeps above capitals and below descenders.
  const float x = c.fx == 0 ? b.min.x : c.fx == 1 ? b.max.x : b.center().x;
  const float y = c.fy == 0 ? b.max.y : c.fy == 1 ? b.min.y : b.center().y;
  EXPECT_NEAR(x, 0, 0.1f * e);
  // The limits are fractions of the em. With an em of 1.3 the top of the ink may lie from 0.026
  // above the origin to just under 0.325 below it.
  if (c.fy == 0) EXPECT_TRUE(y <= 0.02f * e && y > -0.25f * e) << y / e;
  if (c.fy == 0.5f) EXPECT_NEAR(y, 0, 0.15f * e);
  if (c.fy == 1) EXPECT_TRUE(y >= -0.03f * e && y < 0.25f * e) << y / e;

  // Elsewhere than the origin, the whole of it moves there.
  anchored.origin = {3, -2};
  const TextLayout moved = lay("Hg", anchored);
  EXPECT_THAT(glm::vec2(moved.box().min), VecNear(glm::vec2(text.box().min) + anchored.origin));
  EXPECT_THAT(glm::vec2(moved.bounds().max),
              VecNear(glm::vec2(text.bounds().max) + anchored.origin));
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextLayoutAnchorTest,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0},
                                           AnchorCase{TextAnchor::UpperCenter, 0.5f, 0},
                                           AnchorCase{TextAnchor::UpperRight, 1, 0},
                                           AnchorCase{TextAnchor::MiddleLeft, 0, 0.5f},
                                           AnchorCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AnchorCase{TextAnchor::MiddleRight, 1, 0.5f},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 1},
                                           AnchorCase{TextAnchor::LowerCenter, 0.5f, 1},
                                           AnchorCase{TextAnchor::LowerRight, 1, 1}),
                         testutil::PrintedName());

TEST_F(TextLayoutTest, EachLineAddsTheLineHeightTimesTheLineSpacing) {
  for (float spacing : {1.0f, 1.5f, 2.0f, 0.5f}) {
    TextLayout::Settings spaced = settings();
    spaced.lineSpacing = spacing;
    const Bounds one = lay("Hg", spaced).bounds(), two = lay("Hg\nHg", spaced).bounds(),
                 three = lay("Hg\nHg\nHg", spaced).bounds();
    const float step = font->lineHeight() * kEm * spacing;
    // Both texts begin and end with the same letters, so their ink heights differ by the baseline
    // steps alone.
    EXPECT_NEAR(two.size().y - one.size().y, step, 1e-4f) << spacing;
    EXPECT_NEAR(three.size().y - one.size().y, 2 * step, 1e-4f) << spacing;
    EXPECT_FLOAT_EQ(two.size().x, one.size().x);
    const TextLayout laid = lay("Hg\nHg\nHg", spaced);
    ASSERT_EQ(laid.lines().size(), 3u);
    // Baselines fall from line to line, so the first minus the last is positive.
    EXPECT_NEAR(laid.lines()[0].baseline - laid.lines()[2].baseline, 2 * step, 1e-4f);
  }
}

TEST_F(TextLayoutTest, AlignmentMovesShorterLinesOnly) {
  std::vector<Bounds> longLine, shortLine;
  for (TextAlignment alignment :
       {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
    TextLayout::Settings aligned = settings();
    aligned.alignment = alignment;
    const TextLayout text = lay("Hello\nHi", aligned);
    longLine.push_back(lineBounds(text, 0));
    shortLine.push_back(lineBounds(text, 1));
  }
  const float e = kEm;
  // The longest line sets the width of the block and has no room to move, so its bounds must be
  // exactly equal under all three alignments.
  EXPECT_EQ(longLine[0], longLine[1]);
  EXPECT_EQ(longLine[0], longLine[2]);
  EXPECT_FLOAT_EQ(shortLine[0].min.x, longLine[0].min.x);  // both begin with an H
  const float toCenter = shortLine[1].min.x - shortLine[0].min.x;
  const float toRight = shortLine[2].min.x - shortLine[0].min.x;
  EXPECT_GT(toCenter, 0);
  // Centring uses half of the free room and right alignment all of it.
  EXPECT_NEAR(toRight, 2 * toCenter, 1e-5f);
  // The tolerance is for side bearings: lines are aligned by their widths, which differ a little
  // from the ink measured here.
  EXPECT_NEAR(shortLine[1].center().x, longLine[1].center().x, 0.1f * e);
  EXPECT_NEAR(shortLine[2].max.x, longLine[2].max.x, 0.1f * e);
  EXPECT_EQ(shortLine[0].min.y, shortLine[2].min.y);
}

TEST_F(TextLayoutTest, EmptyTextHasZeroBoundsAtTheOrigin) {
  for (const char* empty : {"", " ", "\n", "\t \r\n"}) {
    for (auto [name, anchor] : enumEntries(TextAnchor{})) {
      TextLayout::Settings anchored = settings();
      anchored.anchor = anchor;
      const TextLayout text = lay(empty, anchored);
      // No anchor may shift the bounds, although the box still has a height that the anchor acts
      // on.
      EXPECT_EQ(text.bounds(), Bounds{}) << name;
      EXPECT_TRUE(text.quads().empty());
      EXPECT_GT(text.box().size().y, 0) << "a line's height, even without letters";
    }
  }
}

TEST_F(TextLayoutTest, ATabAdvancesFourSpacesOrNothingAndControlCharactersTakeNoRoom) {
  // The glyph's advance is in pixels at 64 per em, so it is scaled to units: 16 pixels would be 16
  // * 1.3 / 64 = 0.325.
  const float space = font->glyph(U' ', 64).advance * kEm / 64;
  const TextLayout tabbed = lay("a\tb"), a = lay("a"), b = lay("b");
  ASSERT_EQ(tabbed.quads().size(), 2u);
  // No kerning across a tab: "b" starts four spaces after the end of "a".
  const float afterTab = a.lines()[0].width + 4 * space;
  // The b laid out alone begins at 0, so its quad's left edge is the bearing to add after the tab.
  EXPECT_NEAR(tabbed.quads()[1].min.x, afterTab + b.quads()[0].min.x, 1e-5f);
  EXPECT_NEAR(tabbed.lines()[0].width, afterTab + b.lines()[0].width, 1e-5f);

  TextLayout::Settings noTabs = settings();
  noTabs.expandTabs = false;
  const TextLayout plain = lay("ab", noTabs);
  // The last text is written in pieces because a hex escape takes in every hex digit that follows,
  // and the letters a and b are such digits.
  for (const char* text : {"a\tb", "a\rb",
                           "\x7f"
                           "a\x01"
                           "b\x1f"}) {
    const TextLayout laid = lay(text, noTabs);
    ASSERT_EQ(laid.quads().size(), 2u) << text;
    // Exact equality: the skipped characters must leave b precisely where it is in plain "ab".
    EXPECT_EQ(laid.quads()[1].min, plain.quads()[1].min) << text;
    EXPECT_EQ(laid.lines()[0].width, plain.lines()[0].width) << text;
  }
}

TEST_F(TextLayoutTest, ANegativeEmTurnsTheTextAboutInsideTheSameBlock) {
  TextLayout::Settings turned = settings();
  turned.em = -kEm;
  for (auto [name, anchor] : enumEntries(TextAnchor{})) {
    TextLayout::Settings upright = settings();
    upright.anchor = turned.anchor = anchor;
    const TextLayout a = lay("Hi\nthere", upright), b = lay("Hi\nthere", turned);
    EXPECT_THAT(glm::vec2(b.box().min), VecNear(glm::vec2(a.box().min))) << name;
    EXPECT_THAT(glm::vec2(b.box().max), VecNear(glm::vec2(a.box().max))) << name;
    // Half a turn about the block's centre.
    const glm::vec2 twiceCentre = glm::vec2(a.box().min + a.box().max);
    ASSERT_EQ(a.quads().size(), b.quads().size());
    for (std::size_t q = 0; q < a.quads().size(); ++q) {
      // Subtracting a point from twice the centre mirrors it through the centre: about (1, -2),
      // the point (0, -1) goes to (2, -3). Each min is compared with a mirrored min, so in the
      // turned text a quad's min lies right of and above its max.
      EXPECT_THAT(b.quads()[q].min, VecNear(twiceCentre - a.quads()[q].min)) << name << q;
      EXPECT_THAT(b.quads()[q].max, VecNear(twiceCentre - a.quads()[q].max)) << name << q;
    }
  }
}

TEST_F(TextLayoutTest, PlacingALineMovesOnlyItsQuads) {
  TextLayout text = lay("Hello\nHi");
  const TextLayout before = text;
  const float origin = text.lines()[1].origin;
  // The new origin is an absolute position, not an offset, hence the old one plus 5.
  text.placeLine(1, origin + 5);
  EXPECT_EQ(text.lines()[1].origin, origin + 5);
  EXPECT_EQ(lineBounds(text, 0), lineBounds(before, 0));
  EXPECT_THAT(glm::vec2(lineBounds(text, 1).min),
              VecNear(glm::vec2(lineBounds(before, 1).min) + glm::vec2(5, 0)));
  // Five units carry "Hi" beyond the end of "Hello", so the right edge of the whole ink now
  // belongs to the second line and the bounds must have followed it.
  EXPECT_NEAR(text.bounds().max.x, lineBounds(text, 1).max.x, 1e-6f);
  // The box stays as it was built, even though the line now reaches outside it.
  EXPECT_EQ(text.box(), before.box());
}

TEST_F(TextLayoutTest, AfterRequestingTheGlyphsBuildingMovesNothingInTheAtlas) {
  // A font of its own, whose atlas starts empty.
  auto fresh = Font::open("DejaVuSans.ttf", AppPaths().assetsRoot()).valueOr(nullptr);
  ASSERT_TRUE(fresh);
  const std::u32string text = Utf8::decode("Tab\tand caf\xC3\xA9\n\x01lines");
  TextLayout::requestGlyphs(*fresh, text, settings());
  // Read after the request, which may itself change the generation, and before the build, which
  // must not.
  const std::uint64_t generation = fresh->atlasGeneration();
  const TextLayout laid = TextLayout::build(*fresh, text, settings());
  EXPECT_EQ(fresh->atlasGeneration(), generation);
  // Three letters in "Tab", three in "and", four in the accented word and five in "lines" make 15.
  // The tab, spaces, line break and control character have no quads.
  ASSERT_EQ(laid.quads().size(), 15u);
  EXPECT_EQ(laid.quads()[0].uvMin, fresh->findGlyph(U'T', 64)->uvMin);
}

}  // namespace
}  // namespace zindelo
