#pragma once
// A UI text label: its text in a font at fontSize canvas units per em, in
// its colour, placed in its rect by the alignment (default MiddleCenter).
// Without a font it uses the built-in "Arial.ttf". Like images, labels are
// hit by the UI ray cast (a tap on a caption is a tap on the UI, not on the
// scene behind it; a caption hands its press to the control it belongs to);
// a scene turns that off with raycastTarget false.

#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextAnchor.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTextLayout.h"

namespace zindelo {

class UiLabel : public UiGraphic {
  ZINDELO_COMPONENT(UiLabel);

 public:
  UiLabel() : UiGraphic({0.196f, 0.196f, 0.196f, 1}) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // The font set on it, else the built-in one; null when none can be opened.
  std::shared_ptr<Font> font() const;
  void setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }

  // For a text field: a caret after the last character, and long lines showing their end.
  void setCaret(bool visible, const Color& color);
  void setKeepEndVisible(bool keep) { keepEndVisible_ = keep; }

  // The layout in a rect of that size on a canvas of that scale (for measuring).
  UiTextLayout layout(glm::vec2 rectMin, glm::vec2 rectMax, float canvasScale) const;

  void prepare(const UiNode& node) override;
  void draw(SpriteBatch& batch, const UiNode& node) override;

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  float lineSpacing_ = 1;
  bool keepEndVisible_ = false;
  bool caretVisible_ = false;
  Color caretColor_;
  mutable std::shared_ptr<Font> builtIn_;
};

}  // namespace zindelo
