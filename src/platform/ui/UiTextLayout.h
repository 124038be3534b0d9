#pragma once
// A label's text laid out in its rect, in canvas units: the text layout pass
// (TextLayout.h) with the UI's units and the rect around it. Glyphs come from
// the font at the pixel size the text has on the screen (font size x canvas
// scale), so UI text is drawn one texel per pixel. "\n" starts a line; other
// control characters, tabs too, take no room. The alignment's point of the
// block lands on the same point of the rect, and each line lines up left,
// centre or right with the alignment's column.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"
#include "platform/text/TextLayout.h"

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

  static int pixelSizeFor(float fontSize, float canvasScale);
  // Rasterises what the text needs; after this, laying it out moves nothing in the atlas.
  static void requestGlyphs(Font& font, std::u32string_view text, int pixelSize);
  static UiTextLayout build(Font& font, std::u32string_view text, const Settings& settings,
                            glm::vec2 rectMin, glm::vec2 rectMax);

  const std::vector<TextLayout::Quad>& quads() const { return text_.quads(); }
  glm::vec2 size() const { return glm::vec2(text_.box().size()); }
  // A caret after the last character: its foot on the last line's descender, and its height.
  glm::vec2 caretBottom() const;
  float caretHeight() const { return text_.ascent() - text_.descent(); }

 private:
  TextLayout text_;
};

}  // namespace zindelo
