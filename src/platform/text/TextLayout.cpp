#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace zindelo {

namespace {

bool takesNoRoom(char32_t c) {
  return (c < 0x20 && c != '\t') || c == 0x7F;
}

// Fractions of the block's width and height from its top-left corner to the anchor point.
glm::vec2 anchorFraction(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

float alignmentFraction(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center:
      return 0.5f;
    case TextAlignment::Right:
      return 1.0f;
    case TextAlignment::Left:
      break;
  }
  return 0.0f;
}

}  // namespace

int TextLayout::rasterSize(int fontSize) {
  if (fontSize <= 64) return 64;
  if (fontSize <= 128) return 128;
  return 256;
}

TextLayout TextLayout::build(Font& font, std::u32string_view text, const TextSettings& settings) {
  TextLayout layout;
  const int size = settings.fontSize > 0 ? settings.fontSize : font.defaultSize();
  const int pixels = rasterSize(size);
  layout.pixelSize_ = pixels;
  const float em = kEmPerFontSize * static_cast<float>(size) * settings.characterSize;
  const float unitsPerPixel = em / static_cast<float>(pixels);

  std::u32string wanted{U' '};
  for (char32_t c : text) {
    if (!takesNoRoom(c) && c != '\t') wanted.push_back(c);
  }
  font.requestCharacters(wanted, pixels);
  const float tabAdvance =
      static_cast<float>(kTabSpaces) * font.glyph(U' ', pixels).advance * unitsPerPixel;

  // Pen positions first, with each line's baseline at y = 0; lines are placed after.
  struct Line {
    float width = 0;
    std::size_t firstQuad = 0;
  };
  std::vector<Line> lines(1);
  float pen = 0;
  char32_t previous = 0;
  for (char32_t c : text) {
    if (c == '\n') {
      lines.back().width = pen;
      lines.push_back({0, layout.quads_.size()});
      pen = 0;
      previous = 0;
      continue;
    }
    if (takesNoRoom(c)) continue;
    if (c == '\t') {
      pen += tabAdvance;
      previous = 0;
      continue;
    }
    if (previous) pen += font.kerning(previous, c, pixels) * unitsPerPixel;
    const Glyph glyph = font.glyph(c, pixels);
    if (glyph.visible()) {
      Quad quad;
      quad.min = {pen + glyph.bearing.x * unitsPerPixel,
                  (glyph.bearing.y - static_cast<float>(glyph.size.y)) * unitsPerPixel};
      quad.max = {quad.min.x + static_cast<float>(glyph.size.x) * unitsPerPixel,
                  glyph.bearing.y * unitsPerPixel};
      quad.uvMin = glyph.uvMin;
      quad.uvMax = glyph.uvMax;
      quad.codePoint = c;
      layout.quads_.push_back(quad);
    }
    pen += glyph.advance * unitsPerPixel;
    previous = c;
  }
  lines.back().width = pen;
  layout.lineCount_ = static_cast<int>(lines.size());

  float blockWidth = 0;
  for (const Line& line : lines) {
    blockWidth = std::abs(line.width) > std::abs(blockWidth) ? line.width : blockWidth;
  }
  const float ascender = font.ascender() * em;
  const float descender = font.descender() * em;
  const float lineStep = font.lineHeight() * em * settings.lineSpacing;
  // The block's top edge is y = 0 until the anchor moves it.
  auto baseline = [&](std::size_t i) { return -ascender - static_cast<float>(i) * lineStep; };
  Bounds box{{0, baseline(0) + ascender, 0}, {0, baseline(0) + ascender, 0}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    box.encapsulate({0, baseline(i) + ascender, 0});
    box.encapsulate({0, baseline(i) + descender, 0});
  }
  box.encapsulate({blockWidth, box.min.y, 0});

  const glm::vec2 fraction = anchorFraction(settings.anchor);
  const glm::vec2 anchorPoint{box.min.x + (box.max.x - box.min.x) * fraction.x,
                              box.max.y - (box.max.y - box.min.y) * fraction.y};
  const float align = alignmentFraction(settings.alignment);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstQuad : layout.quads_.size();
    const glm::vec2 shift{(blockWidth - lines[i].width) * align - anchorPoint.x,
                          baseline(i) - anchorPoint.y};
    for (std::size_t q = lines[i].firstQuad; q < end; ++q) {
      Quad& quad = layout.quads_[q];
      quad.min += shift;
      quad.max += shift;
    }
  }
  layout.box_ = {box.min - glm::vec3(anchorPoint, 0), box.max - glm::vec3(anchorPoint, 0)};
  if (!layout.quads_.empty()) {
    const Quad& first = layout.quads_.front();
    layout.bounds_ = {glm::vec3(first.min, 0), glm::vec3(first.max, 0)};
    for (const Quad& quad : layout.quads_) {
      layout.bounds_.encapsulate(glm::vec3(quad.min, 0));
      layout.bounds_.encapsulate(glm::vec3(quad.max, 0));
    }
  }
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

}  // namespace zindelo
