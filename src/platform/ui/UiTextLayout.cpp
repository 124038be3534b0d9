/*
 * Fits TextLayout to a rect, with glyphs requested in screen pixels and lines measured in canvas
 * units. requestGlyphs and build start from the same textSettings, so for one text and pixel size
 * they agree on the glyphs.
 */
#include "platform/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>

namespace zindelo {

namespace {

TextLayout::Settings textSettings(int pixelSize) {
  TextLayout::Settings settings;
  settings.pixelSize = pixelSize;
  settings.expandTabs = false;
  return settings;
}

}  // namespace

int UiTextLayout::pixelSizeFor(float fontSize, float canvasScale) {
  // A font size of 40 at scale 1.5 gives 60 pixels; a size that rounds to 0 still gets 1.
  return std::clamp(static_cast<int>(std::lround(fontSize * canvasScale)), 1, Font::kMaxPixelSize);
}

void UiTextLayout::requestGlyphs(Font& font, std::u32string_view text, int pixelSize) {
  TextLayout::requestGlyphs(font, text, textSettings(pixelSize));
}

UiTextLayout UiTextLayout::build(Font& font, std::u32string_view text, const Settings& settings,
                                 glm::vec2 rectMin, glm::vec2 rectMax) {
  TextLayout::Settings laid = textSettings(settings.pixelSize);
  laid.em = settings.fontSize;
  laid.lineSpacing = settings.lineSpacing;
  laid.anchor = settings.alignment;
  laid.alignment = alignmentOf(settings.alignment);
  laid.origin = anchorPoint(settings.alignment, rectMin, rectMax);
  UiTextLayout layout;
  layout.text_ = TextLayout::build(font, text, laid);
  if (settings.keepEndVisible) {
    const float rectWidth = rectMax.x - rectMin.x;
    for (std::size_t i = 0; i < layout.text_.lines().size(); ++i) {
      const TextLayout::Line& line = layout.text_.lines()[i];
      if (line.width > rectWidth) layout.text_.placeLine(i, rectMax.x - line.width);
    }
  }
  return layout;
}

glm::vec2 UiTextLayout::caretBottom() const {
  if (text_.lines().empty()) return {0, 0};  // never built: no font
  const TextLayout::Line& last = text_.lines().back();
  // descent() is negative below the baseline, as caretHeight also assumes, so adding it goes down.
  return {last.origin + last.width, last.baseline + text_.descent()};
}

}  // namespace zindelo
