/*
 * Turns text into glyph quads in two passes over the frame. prepare requests the glyphs at the
 * pixel size that draw will use, and draw lays the text out and queues a quad per glyph, then the
 * caret. layout is also open to callers that only measure, so it requests the glyphs itself and
 * does not depend on prepare.
 */
#include "platform/ui/UiLabel.h"

#include <algorithm>

#include "platform/core/AssetLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/UiNode.h"

namespace zindelo {

ZINDELO_REGISTER(UiLabel) {
  UiLabel::describeGraphic(r);
  r.field("text", &UiLabel::text_)
      .field("font", &UiLabel::font_)
      .field("fontSize", &UiLabel::fontSize_)
      .field("alignment", &UiLabel::alignment_)
      .field("lineSpacing", &UiLabel::lineSpacing_)
      .field("keepEndVisible", &UiLabel::keepEndVisible_)
      .field("caretVisible", &UiLabel::caretVisible_)
      .operation("SetText", &UiLabel::setText);
}

namespace {
// The caret's width in canvas units.
constexpr float kCaretWidth = 3;
}  // namespace

std::shared_ptr<Font> UiLabel::font() const {
  // A font set on the label wins. The built-in one is loaded on first need and kept; without a
  // scene there is no load, and a later call tries again.
  if (font_) return font_;
  // Through the engine's assets, so each engine (and GL context) has its own atlas texture.
  if (!builtIn_ && scene()) builtIn_ = context().assets().load<Font>(Font::kBuiltInName);
  return builtIn_;
}

void UiLabel::setCaret(bool visible, const Color& color) {
  caretVisible_ = visible;
  caretColor_ = color;
}

UiTextLayout UiLabel::layout(glm::vec2 rectMin, glm::vec2 rectMax, float canvasScale) const {
  auto shown = font();
  if (!shown) return {};
  UiTextLayout::Settings settings;
  settings.fontSize = fontSize_;
  // Must be derived from the same font size and canvas scale as in prepare, or draw would ask for
  // glyphs of another size while quads are already queued.
  settings.pixelSize = UiTextLayout::pixelSizeFor(fontSize_, canvasScale);
  settings.alignment = alignment_;
  settings.lineSpacing = lineSpacing_;
  settings.keepEndVisible = keepEndVisible_;
  std::u32string text = Utf8::decode(text_);
  UiTextLayout::requestGlyphs(*shown, text, settings.pixelSize);
  return UiTextLayout::build(*shown, text, settings, rectMin, rectMax);
}

void UiLabel::prepare(const UiNode& node) {
  if (auto shown = font()) {
    UiTextLayout::requestGlyphs(*shown, Utf8::decode(text_),
                                UiTextLayout::pixelSizeFor(fontSize_, node.canvasScale));
  }
}

void UiLabel::draw(SpriteBatch& batch, const UiNode& node) {
  auto shown = font();
  if (!shown) return;
  UiTextLayout laid = layout(node.min, node.max, node.canvasScale);
  Color color = drawColor();
  for (auto& glyph : laid.quads()) {
    SpriteBatch::Quad quad;
    quad.corners = node.screenCorners(glyph.min, glyph.max);
    quad.uvMin = glyph.uvMin;
    quad.uvMax = glyph.uvMax;
    quad.color = color;
    batch.add(quad, shown->texture().get());
  }
  if (caretVisible_) {
    // With the rect's right edge at 200 and the text ending at 199, the caret starts at 197 and
    // fills the last 3 units.
    glm::vec2 foot = laid.caretBottom();
    // Kept inside the rect, so a clipping text field still shows it at its right edge.
    float x = std::min(foot.x, node.max.x - kCaretWidth);
    SpriteBatch::Quad caret;
    caret.corners = node.screenCorners({x, foot.y}, {x + kCaretWidth, foot.y + laid.caretHeight()});
    Color c = caretColor_;
    // The caret has its own colour and takes only the tint's alpha, so fading the label's own
    // colour leaves it as it is.
    c.a *= tint().a;
    caret.color = c;
    batch.add(caret, nullptr);
  }
}

}  // namespace zindelo
