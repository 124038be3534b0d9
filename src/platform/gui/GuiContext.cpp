#include "platform/gui/GuiContext.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "platform/core/Utf8.h"
#include "platform/gui/GuiFonts.h"
#include "platform/gui/LineEditor.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"

namespace zindelo {

namespace {

thread_local GuiContext* currentContext = nullptr;

// Room between a field's frame and its text.
constexpr float kFieldPadding = 4;
constexpr double kCaretBlinkSeconds = 0.5;

std::uint32_t packColor(const Color& c) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Whole pixels keep glyphs sharp.
ImVec2 snapped(float x, float y) {
  return {std::floor(x), std::floor(y)};
}

float textWidth(ImFont* font, float size, const std::string& text, std::size_t bytes) {
  return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + bytes).x;
}

// One text call reserves 4 vertices per byte, and one reservation must stay within the reach of
// 16-bit indices, so text goes out a line, and a line a few thousand bytes, at a time. The
// library does not kern, so pieces placed by their measured widths look the same as one call.
void drawText(ImDrawList& drawList, ImFont* font, float size, float x, float y, std::uint32_t color,
              std::string_view text) {
  constexpr std::size_t kPieceBytes = 2048;
  while (true) {
    std::size_t lineEnd = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, lineEnd);
    float pen = x;
    while (!line.empty()) {
      std::size_t cut = std::min(kPieceBytes, line.size());
      while (cut > 0 && cut < line.size() && Utf8::isContinuationByte(line[cut])) --cut;
      if (cut == 0) cut = std::min(kPieceBytes, line.size());  // not UTF-8 at all: cut anyway
      const char* begin = line.data();
      drawList.AddText(font, size, snapped(pen, y), color, begin, begin + cut);
      pen += font->CalcTextSizeA(size, FLT_MAX, 0, begin, begin + cut).x;
      line.remove_prefix(cut);
    }
    if (lineEnd == text.size()) return;
    text.remove_prefix(lineEnd + 1);
    y += size;
  }
}

}  // namespace

GuiContext::GuiContext(GuiFonts& fonts) : fonts_(fonts), skin_(GuiSkin::standard()) {}

GuiContext::~GuiContext() {
  if (currentContext == this) currentContext = nullptr;
}

GuiContext* GuiContext::current() {
  return currentContext;
}

void GuiContext::begin(ImDrawList& drawList, const Input& input, glm::vec2 screenSize,
                       double time) {
  drawList_ = &drawList;
  input_ = &input;
  screenSize_ = screenSize;
  time_ = time;
  skin_ = GuiSkin::standard();
  areas_.clear();
  nextName_.clear();
  unnamed_ = 0;
  focusAsked_.clear();
  drawn_.clear();
  textures_.clear();
  currentContext = this;
}

void GuiContext::end() {
  while (!areas_.empty()) closeArea();
  // Focus stays with a control only while it is drawn, or for the frame it was asked for in.
  if (!drawn_.count(focused_) && focused_ != focusAsked_) focused_.clear();
  std::erase_if(fields_, [&](const auto& entry) { return !drawn_.count(entry.first); });
  if (currentContext == this) currentContext = nullptr;
  drawList_ = nullptr;
  input_ = nullptr;
}

void GuiContext::setSkin(std::shared_ptr<const GuiSkin> skin) {
  skin_ = skin ? std::move(skin) : GuiSkin::standard();
}

GuiContext::Style GuiContext::textStyle() const {
  GuiFonts::Choice choice = fonts_.choose(skin_->font, skin_->fontSize);
  return {choice.font, choice.size, packColor(skin_->textColor)};
}

GuiContext::Area& GuiContext::area() {
  if (areas_.empty()) areas_.push_back({GuiLayout({0, 0, screenSize_.x, screenSize_.y}), {}, true});
  return areas_.back();
}

void GuiContext::beginArea(const GuiRect& rect) {
  areas_.push_back({GuiLayout(rect), {}, false});
}

void GuiContext::endArea() {
  if (!areas_.empty() && !areas_.back().implicit) closeArea();
}

void GuiContext::closeArea() {
  Area done = std::move(areas_.back());
  areas_.pop_back();
  std::vector<GuiRect> places = done.layout.place();
  const GuiRect& clip = done.layout.area();
  drawList_->PushClipRect({clip.x, clip.y}, {clip.x + clip.width, clip.y + clip.height}, true);
  for (const Item& item : done.items) {
    const GuiRect& at = places[item.index];
    if (item.isImage) {
      if (item.texture) {
        // Texture rows run bottom-up, the GUI's y runs down: v is flipped.
        drawList_->AddImage(item.texture.get(), snapped(at.x, at.y),
                            snapped(at.x + at.width, at.y + at.height), {0, 1}, {1, 0});
      }
    } else {
      drawText(*drawList_, item.style.font, item.style.size, at.x, at.y, item.style.color,
               item.text);
    }
  }
  drawList_->PopClipRect();
}

void GuiContext::beginGroup(GuiAxis axis) {
  area().layout.beginGroup(axis);
}

void GuiContext::endGroup() {
  if (!areas_.empty()) areas_.back().layout.endGroup();
}

void GuiContext::flexibleSpace() {
  area().layout.addFlexibleSpace();
}

std::string GuiContext::takeName() {
  return std::exchange(nextName_, {});
}

void GuiContext::label(const std::string& text) {
  takeName();
  Style style = textStyle();
  ImVec2 size =
      style.font->CalcTextSizeA(style.size, FLT_MAX, 0, text.data(), text.data() + text.size());
  Area& into = area();
  std::size_t index = into.layout.addItem({std::ceil(size.x), std::ceil(size.y)});
  into.items.push_back({index, text, nullptr, false, style});
}

void GuiContext::image(std::shared_ptr<Texture> texture, std::optional<glm::vec2> size) {
  takeName();
  glm::vec2 extent = size ? *size : texture ? glm::vec2(texture->size()) : glm::vec2(0);
  if (texture) textures_.push_back(texture);
  Area& into = area();
  std::size_t index = into.layout.addItem(extent);
  into.items.push_back({index, {}, std::move(texture), true, {}});
}

void GuiContext::focusControl(std::string name) {
  focused_ = name;
  focusAsked_ = std::move(name);
}

std::string GuiContext::textField(const GuiRect& rect, const std::string& text, int maxLength,
                                  FieldKind kind) {
  std::string id = takeName();
  // Unnamed fields are told apart by their order in the frame; '#' keeps them off given names.
  if (id.empty()) id = "#field" + std::to_string(unnamed_++);
  drawn_.insert(id);
  Field& field = fields_[id];
  Style style = textStyle();
  // The text's room, less a pixel so that a caret after the last character stays in view.
  float inner = std::max(0.0f, rect.width - 2 * kFieldPadding - 1);

  LineEditor editor(text, maxLength);
  // A text changed by the caller since the last frame puts the caret at its end.
  if (editor.text() == field.text) editor.setCaret(field.caret);

  if (kind == FieldKind::Shown && input_->pointerWentDown()) {
    glm::vec2 pointer = input_->pointerPosition();
    glm::vec2 at{pointer.x, screenSize_.y - pointer.y};
    if (rect.contains(at)) {
      focused_ = id;
      // The caret goes to the character boundary nearest the press.
      float x = at.x - rect.x - kFieldPadding + field.scroll;
      std::size_t best = 0;
      float bestDistance = FLT_MAX;
      for (std::size_t i = 0; i <= editor.length(); ++i) {
        float distance = std::abs(textWidth(style.font, style.size, editor.text(),
                                            LineEditor::byteOffset(editor.text(), i)) -
                                  x);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = i;
        }
      }
      editor.setCaret(best);
      field.focusTime = time_;
    } else if (focused_ == id) {
      focused_.clear();
    }
  }

  bool focused = focused_ == id;
  if (focused && !field.focused) field.focusTime = time_;
  field.focused = focused;
  if (focused) {
    std::string before = editor.text();
    std::size_t caretBefore = editor.caret();
    editor.type(input_->typedText());
    if (input_->keyWentDown(KeyCode::Left)) editor.moveLeft();
    if (input_->keyWentDown(KeyCode::Right)) editor.moveRight();
    if (input_->keyWentDown(KeyCode::Delete)) editor.deleteForward();
    if (editor.text() != before || editor.caret() != caretBefore) field.focusTime = time_;
  }
  field.text = editor.text();
  field.caret = editor.caret();
  if (kind == FieldKind::Hidden) return editor.text();

  // Scrolls just enough to keep the caret in view.
  float caretX = textWidth(style.font, style.size, editor.text(),
                           LineEditor::byteOffset(editor.text(), editor.caret()));
  float textEnd = textWidth(style.font, style.size, editor.text(), editor.text().size());
  field.scroll = std::clamp(field.scroll, std::max(0.0f, caretX - inner), caretX);
  field.scroll = std::min(field.scroll, std::max(0.0f, textEnd - inner));

  ImVec2 min{rect.x, rect.y}, max{rect.x + rect.width, rect.y + rect.height};
  drawList_->AddRectFilled(min, max, packColor(skin_->backgroundColor));
  drawList_->PushClipRect({min.x + kFieldPadding, min.y}, {max.x - kFieldPadding, max.y}, true);
  float left = rect.x + kFieldPadding - field.scroll;
  float top = rect.y + (rect.height - style.size) / 2;
  drawText(*drawList_, style.font, style.size, left, top, style.color, editor.text());
  bool caretShown = std::fmod(time_ - field.focusTime, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (focused && caretShown) {
    ImVec2 caretTop = snapped(left + caretX, top);
    drawList_->AddRectFilled(caretTop, {caretTop.x + 1, caretTop.y + style.size}, style.color);
  }
  drawList_->PopClipRect();
  return editor.text();
}

}  // namespace zindelo
