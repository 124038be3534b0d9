#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zindelo {

namespace {

bool takesNoRoom(char32_t c, bool expandTabs) {
  return (c < 0x20 && !(c == '\t' && expandTabs)) || c == 0x7F;
}

// A visible glyph and its pen position, in pixels from the start of its line.
struct PenGlyph {
  Glyph glyph;
  float pen = 0;
  char32_t codePoint = 0;
};

// Breaks the text into lines and runs the pen along each, in pixels from its
// start; the lines get their quads' range and width in layout units.
std::vector<PenGlyph> measureLines(Font& font, std::u32string_view text,
                                   const TextLayout::Settings& settings, float unitsPerPixel,
                                   std::vector<TextLayout::Line>& lines) {
  const int pixels = settings.pixelSize;
  const float tabAdvance = settings.expandTabs ? static_cast<float>(TextLayout::kTabSpaces) *
                                                     font.glyph(U' ', pixels).advance
                                               : 0;
  std::vector<PenGlyph> glyphs;
  lines.assign(1, {});
  float pen = 0;
  char32_t previous = 0;
  auto endLine = [&] {
    lines.back().endQuad = glyphs.size();
    lines.back().width = pen * unitsPerPixel;
  };
  for (char32_t c : text) {
    if (c == '\n') {
      endLine();
      lines.push_back({glyphs.size()});
      pen = 0;
      previous = 0;
      continue;
    }
    if (takesNoRoom(c, settings.expandTabs)) continue;
    if (c == '\t') {
      pen += tabAdvance;
      previous = 0;
      continue;
    }
    if (previous) pen += font.kerning(previous, c, pixels);
    const Glyph glyph = font.glyph(c, pixels);
    if (glyph.visible()) glyphs.push_back({glyph, pen, c});
    pen += glyph.advance;
    previous = c;
  }
  endLine();
  return glyphs;
}

}  // namespace

void TextLayout::requestGlyphs(Font& font, std::u32string_view text, const Settings& settings) {
  std::u32string wanted;
  if (settings.expandTabs) wanted.push_back(U' ');  // a tab's advance
  for (char32_t c : text) {
    if (!takesNoRoom(c, settings.expandTabs) && c != '\t') wanted.push_back(c);
  }
  font.requestCharacters(wanted, settings.pixelSize);
}

TextLayout TextLayout::build(Font& font, std::u32string_view text, const Settings& settings) {
  TextLayout layout;
  layout.pixelSize_ = settings.pixelSize;
  const float unitsPerPixel = settings.em / static_cast<float>(std::max(1, settings.pixelSize));
  layout.ascent_ = font.ascender() * settings.em;
  layout.descent_ = font.descender() * settings.em;
  const float lineStep = font.lineHeight() * settings.em * settings.lineSpacing;
  // Pens first; the lines are placed once the block is known.
  const std::vector<PenGlyph> glyphs =
      measureLines(font, text, settings, unitsPerPixel, layout.lines_);

  float blockWidth = 0;
  for (const Line& line : layout.lines_) {
    blockWidth = std::abs(line.width) > std::abs(blockWidth) ? line.width : blockWidth;
  }
  // The block from the widest line's pen start and the first line's ascender
  // line: the first and last lines' ascender and descender lines bound it,
  // whichever way a negative em or line spacing turned them.
  const float lineHeight = layout.ascent_ - layout.descent_;
  const float firstToLast = lineStep * static_cast<float>(layout.lines_.size() - 1);
  const float edges[] = {0, -lineHeight, -firstToLast, -(lineHeight + firstToLast)};
  const glm::vec2 boxMin{std::min(0.0f, blockWidth), *std::min_element(edges, edges + 4)};
  const glm::vec2 boxMax{std::max(0.0f, blockWidth), *std::max_element(edges, edges + 4)};
  const glm::vec2 anchor = anchorPoint(settings.anchor, boxMin, boxMax);
  const glm::vec2 offset = settings.origin - anchor;
  layout.box_ = {glm::vec3(boxMin + offset, 0), glm::vec3(boxMax + offset, 0)};

  // Each line's alignment point sits where the widest line's does.
  const float align = alignmentFraction(settings.alignment);
  const float alignX = settings.origin.x + (blockWidth * align - anchor.x);
  float baseline = settings.origin.y - anchor.y - layout.ascent_;
  for (Line& line : layout.lines_) {
    line.origin = alignX - line.width * align;
    line.baseline = baseline;
    for (std::size_t i = line.firstQuad; i < line.endQuad; ++i) {
      const Glyph& glyph = glyphs[i].glyph;
      const glm::vec2 size = glm::vec2(glyph.size) * unitsPerPixel;
      layout.quadSpans_.push_back({(glyphs[i].pen + glyph.bearing.x) * unitsPerPixel, size.x});
      Quad quad;
      quad.min.y = baseline + (glyph.bearing.y - static_cast<float>(glyph.size.y)) * unitsPerPixel;
      quad.max.y = quad.min.y + size.y;
      quad.uvMin = glyph.uvMin;
      quad.uvMax = glyph.uvMax;
      quad.codePoint = glyphs[i].codePoint;
      layout.quads_.push_back(quad);
    }
    layout.placeQuads(line);
    baseline -= lineStep;
  }
  layout.measureBounds();
  return layout;
}

void TextLayout::refreshUv(const Font& font) {
  for (Quad& quad : quads_) {
    if (auto glyph = font.findGlyph(quad.codePoint, pixelSize_)) {
      quad.uvMin = glyph->uvMin;
      quad.uvMax = glyph->uvMax;
    }
  }
}

void TextLayout::placeLine(std::size_t line, float origin) {
  lines_.at(line).origin = origin;
  placeQuads(lines_[line]);
  measureBounds();
}

void TextLayout::placeQuads(const Line& line) {
  for (std::size_t i = line.firstQuad; i < line.endQuad; ++i) {
    quads_[i].min.x = line.origin + quadSpans_[i].x;
    quads_[i].max.x = quads_[i].min.x + quadSpans_[i].y;
  }
}

void TextLayout::measureBounds() {
  bounds_ = {};
  if (quads_.empty()) return;
  bounds_ = {glm::vec3(quads_.front().min, 0), glm::vec3(quads_.front().max, 0)};
  for (const Quad& quad : quads_) {
    bounds_.encapsulate(glm::vec3(quad.min, 0));
    bounds_.encapsulate(glm::vec3(quad.max, 0));
  }
}

}  // namespace zindelo
