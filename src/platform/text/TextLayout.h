#pragma once
// The layout of a text, the one pass behind 3D text (TextMesh) and UI labels
// (UiTextLayout): breaks the text into lines at "\n", measures each line with
// the font's advances and kerning, and places one quad per visible glyph in a
// plane (x right, y up).
//
// Units: glyph metrics come at pixelSize pixels per em, and one em is `em`
// layout units; what a unit is belongs to the caller (local space for 3D
// text, canvas units for the UI). Pens add up in pixels and are scaled once,
// so a layout scales exactly with `em` whatever the pixel size. Lines are the
// font's line height times the line spacing apart.
//
// The block is as wide as the widest line's pen advance and runs from the
// first line's ascender to the last line's descender; its anchor point lands
// on `origin`. That box does not change with the letters typed, so a text
// does not jump as it is edited; bounds() is the exact extent of the quads.
// The alignment lines each line up with the widest one.

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Mesh.h"
#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"

namespace zindelo {

class TextLayout {
 public:
  // A tab advances as far as this many spaces.
  static constexpr int kTabSpaces = 4;

  struct Settings {
    int pixelSize = 64;  // pixels per em the glyphs are measured and drawn at
    float em = 1;        // one em in layout units
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    glm::vec2 origin{0};  // where the anchor point lands
    // A tab advances kTabSpaces spaces; without, it takes no room like other control characters.
    bool expandTabs = true;
    friend bool operator==(const Settings&, const Settings&) = default;
  };

  // min is the corner uvMin maps to: the bottom-left one, unless a negative
  // em turned the text about.
  struct Quad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
    char32_t codePoint = 0;
  };

  struct Line {
    std::size_t firstQuad = 0;
    std::size_t endQuad = 0;
    float origin = 0;  // x where its pen starts
    float width = 0;   // its pen advance
    float baseline = 0;
  };

  // Rasterises what a layout of the text needs, so that building it moves nothing in the atlas.
  static void requestGlyphs(Font& font, std::u32string_view text, const Settings& settings);
  // "\n" starts a line; "\r" and other control characters take no room.
  static TextLayout build(Font& font, std::u32string_view text, const Settings& settings);

  // Rereads texture coordinates after the font's atlas was re-packed.
  void refreshUv(const Font& font);
  // Puts a line's pen start at x, out of line with the others (a text field
  // showing the end of a line too long for it).
  void placeLine(std::size_t line, float origin);

  const std::vector<Quad>& quads() const { return quads_; }
  // At least one once built; an empty text has one empty line.
  const std::vector<Line>& lines() const { return lines_; }
  // The quads' extent, z = 0; zero size at the origin when nothing is visible.
  const Bounds& bounds() const { return bounds_; }
  // The block the anchor places (see above), z = 0.
  const Bounds& box() const { return box_; }
  // The font's ascender and descender (negative) in layout units.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  int pixelSize() const { return pixelSize_; }

 private:
  void placeQuads(const Line& line);
  void measureBounds();

  std::vector<Quad> quads_;
  // Each quad's left edge from its line's pen start, and its width.
  std::vector<glm::vec2> quadSpans_;
  std::vector<Line> lines_;
  Bounds bounds_;
  Bounds box_;
  float ascent_ = 0;
  float descent_ = 0;
  int pixelSize_ = 0;
};

}  // namespace zindelo
