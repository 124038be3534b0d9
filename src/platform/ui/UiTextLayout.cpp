#include "platform/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>

namespace zindelo {

namespace {

enum class Column { Left, Center, Right };
enum class Row { Upper, Middle, Lower };

Column columnOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return Column::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return Column::Right;
    default:
      return Column::Center;
  }
}

Row rowOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return Row::Upper;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return Row::Lower;
    default:
      return Row::Middle;
  }
}

bool takesNoRoom(char32_t c) {
  return c < 0x20 || c == 0x7F;
}

// The lines of a text, each with its pen advance in pixels.
struct Line {
  std::u32string_view text;
  float advance = 0;
};

std::vector<Line> splitLines(Font& font, std::u32string_view text, int pixelSize) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(U'\n', start);
    Line line{text.substr(
        start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start)};
    char32_t previous = 0;
    for (char32_t c : line.text) {
      if (takesNoRoom(c)) continue;
      if (previous) line.advance += font.kerning(previous, c, pixelSize);
      line.advance += font.glyph(c, pixelSize).advance;
      previous = c;
    }
    lines.push_back(line);
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

int UiTextLayout::pixelSizeFor(float fontSize, float canvasScale) {
  return std::clamp(static_cast<int>(std::lround(fontSize * canvasScale)), 1, Font::kMaxPixelSize);
}

void UiTextLayout::requestGlyphs(Font& font, std::u32string_view text, int pixelSize) {
  font.requestCharacters(text, pixelSize);
}

UiTextLayout UiTextLayout::build(Font& font, std::u32string_view text, const Settings& settings,
                                 glm::vec2 rectMin, glm::vec2 rectMax) {
  UiTextLayout layout;
  const float em = settings.fontSize;
  // Glyph metrics are pixels at pixelSize; this turns them into canvas units.
  const float unitsPerPixel = em / static_cast<float>(std::max(1, settings.pixelSize));
  const float lineStep = font.lineHeight() * em * settings.lineSpacing;
  const float ascent = font.ascender() * em;
  const float descent = font.descender() * em;  // negative

  std::vector<Line> lines = splitLines(font, text, settings.pixelSize);
  float widest = 0;
  for (auto& line : lines) widest = std::max(widest, line.advance * unitsPerPixel);
  float height = ascent - descent + lineStep * static_cast<float>(lines.size() - 1);
  layout.size_ = {widest, height};

  float top = 0;
  switch (rowOf(settings.alignment)) {
    case Row::Upper:
      top = rectMax.y;
      break;
    case Row::Middle:
      top = (rectMin.y + rectMax.y + height) * 0.5f;
      break;
    case Row::Lower:
      top = rectMin.y + height;
      break;
  }
  const float rectWidth = rectMax.x - rectMin.x;
  float baseline = top - ascent;
  for (std::size_t i = 0; i < lines.size(); ++i, baseline -= lineStep) {
    const Line& line = lines[i];
    float width = line.advance * unitsPerPixel;
    Column column = columnOf(settings.alignment);
    if (settings.keepEndVisible && width > rectWidth) column = Column::Right;
    float x = column == Column::Left    ? rectMin.x
              : column == Column::Right ? rectMax.x - width
                                        : (rectMin.x + rectMax.x - width) * 0.5f;
    float pen = 0;  // pixels
    char32_t previous = 0;
    for (char32_t c : line.text) {
      if (takesNoRoom(c)) continue;
      if (previous) pen += font.kerning(previous, c, settings.pixelSize);
      Glyph glyph = font.glyph(c, settings.pixelSize);
      if (glyph.visible()) {
        Quad quad;
        quad.min = {
            x + (pen + glyph.bearing.x) * unitsPerPixel,
            baseline + (glyph.bearing.y - static_cast<float>(glyph.size.y)) * unitsPerPixel};
        quad.max = quad.min + glm::vec2(glyph.size) * unitsPerPixel;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        layout.quads_.push_back(quad);
      }
      pen += glyph.advance;
      previous = c;
    }
    if (i + 1 == lines.size()) {
      layout.caretBottom_ = {x + pen * unitsPerPixel, baseline + descent};
      layout.caretHeight_ = ascent - descent;
    }
  }
  return layout;
}

}  // namespace zindelo
