#pragma once
// Lays text out as one quad per visible glyph in a plane (x right, y up).
//
// Units: a font size S with character size C makes one em 0.1 x S x C units:
// the height the font is designed in (a capital letter is about 0.7 em, and
// lines are the font's line height apart, about 1.15 em, times the line
// spacing). Glyphs are rasterised at 64, 128 or 256 pixels per em, the first
// at or above S (256 past that), so a larger font size gives sharper glyphs
// while the atlas holds few sizes; the layout itself scales exactly with S and C.
//
// The anchor places the text block: as wide as the widest line's pen advance,
// from the first line's ascender to the last line's descender. That box does
// not change with the letters typed, so a text does not jump as it is edited;
// bounds() is the exact extent of the glyph quads inside it.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Mesh.h"
#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"

namespace zindelo {

struct TextSettings {
  int fontSize = Font::kDefaultSize;  // 0 or less: the font's default size
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

class TextLayout {
 public:
  static constexpr float kEmPerFontSize = 0.1f;
  // A tab advances as far as this many spaces.
  static constexpr int kTabSpaces = 4;

  // min is the corner uvMin maps to: the bottom-left one, unless a negative
  // character size turned the text about.
  struct Quad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
    char32_t codePoint = 0;
  };

  // Pixels per em glyphs are rasterised at for a font size.
  static int rasterSize(int fontSize);
  // "\n" starts a line, "\r" and other control characters take no room.
  static TextLayout build(Font& font, std::u32string_view text, const TextSettings& settings);

  // Rereads texture coordinates after the font's atlas was re-packed.
  void refreshUv(const Font& font);

  const std::vector<Quad>& quads() const { return quads_; }
  // The quads' extent, z = 0; zero size at the origin when nothing is visible.
  const Bounds& bounds() const { return bounds_; }
  // The block the anchor places (see above).
  const Bounds& box() const { return box_; }
  int lineCount() const { return lineCount_; }
  int pixelSize() const { return pixelSize_; }

 private:
  std::vector<Quad> quads_;
  Bounds bounds_;
  Bounds box_;
  int lineCount_ = 0;
  int pixelSize_ = 0;
};

}  // namespace zindelo
