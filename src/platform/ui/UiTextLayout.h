#pragma once
// Lays a label's text out in its rect, in canvas units. Glyphs come from the
// font at the pixel size the text has on the screen (font size x canvas
// scale), so UI text is drawn one texel per pixel. "\n" starts a line; other
// control characters take no room. The block (the widest line's advance by
// the lines from the first ascender to the last descender) is placed by the
// alignment; each line lines up left, centre or right with the alignment's
// column.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"

namespace zindelo {

class UiTextLayout {
 public:
  struct Settings {
    float fontSize = 40;  // one em, in canvas units
    int pixelSize = 40;   // one em, in screen pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    // A line wider than the rect shows its end (a text field being typed into).
    bool keepEndVisible = false;
  };
  struct Quad {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{0};
  };

  static int pixelSizeFor(float fontSize, float canvasScale);
  // Rasterises what the text needs; after this, laying it out moves nothing in the atlas.
  static void requestGlyphs(Font& font, std::u32string_view text, int pixelSize);
  static UiTextLayout build(Font& font, std::u32string_view text, const Settings& settings,
                            glm::vec2 rectMin, glm::vec2 rectMax);

  const std::vector<Quad>& quads() const { return quads_; }
  glm::vec2 size() const { return size_; }
  // A caret after the last character: its foot on the last line's descender, and its height.
  glm::vec2 caretBottom() const { return caretBottom_; }
  float caretHeight() const { return caretHeight_; }

 private:
  std::vector<Quad> quads_;
  glm::vec2 size_{0};
  glm::vec2 caretBottom_{0};
  float caretHeight_ = 0;
};

}  // namespace zindelo
