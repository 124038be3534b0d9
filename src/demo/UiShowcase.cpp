/*
 * Each bound operation stores the value it was given and then calls show(), which rebuilds the
 * whole label from the stored fields. The fields are registered too, so they can be read without
 * the label.
 */
#include "demo/UiShowcase.h"

#include <cstdio>

namespace zindelo {

ZINDELO_REGISTER(UiShowcase) {
  r.field("status", &UiShowcase::status_)
      .field("clicks", &UiShowcase::clicks_)
      .field("toggle", &UiShowcase::toggle_)
      .field("slider", &UiShowcase::slider_)
      .field("choice", &UiShowcase::choice_)
      .field("text", &UiShowcase::text_)
      .field("edited", &UiShowcase::edited_)
      .field("palette", &UiShowcase::palette_)
      .operation("ButtonClicked", &UiShowcase::ButtonClicked)
      .operation("ToggleChanged", &UiShowcase::ToggleChanged)
      .operation("SliderChanged", &UiShowcase::SliderChanged)
      .operation("ChoiceChanged", &UiShowcase::ChoiceChanged)
      .operation("TextChanged", &UiShowcase::TextChanged)
      .operation("TextEdited", &UiShowcase::TextEdited)
      .operation("PaletteClicked", &UiShowcase::PaletteClicked);
}

void UiShowcase::ButtonClicked() {
  ++clicks_;
  show();
}

void UiShowcase::ToggleChanged(bool on) {
  toggle_ = on;
  show();
}

void UiShowcase::SliderChanged(float value) {
  slider_ = value;
  show();
}

void UiShowcase::ChoiceChanged(int index) {
  choice_ = index;
  show();
}

void UiShowcase::TextChanged(std::string text) {
  text_ = std::move(text);
  show();
}

void UiShowcase::TextEdited(std::string text) {
  // This value is kept for its registered field; the label line does not include it.
  edited_ = std::move(text);
  show();
}

void UiShowcase::PaletteClicked(std::string name) {
  palette_ = std::move(name);
  show();
}

// Also runs from start(), so the label holds the defaults before the first event. An unset label
// skips the text, but the fields are already updated by then.
void UiShowcase::show() {
  UiLabel* label = status_.get();
  if (!label) return;
  char line[256];
  // Bounded by the buffer: a long text is cut at 255 characters plus the terminator. An empty
  // palette prints as "-".
  std::snprintf(line, sizeof line,
                "clicks %d   toggle %s   slider %.2f   choice %d\ntext \"%s\"   palette %s",
                clicks_, toggle_ ? "on" : "off", static_cast<double>(slider_), choice_,
                text_.c_str(), palette_.empty() ? "-" : palette_.c_str());
  label->setText(line);
}

}  // namespace zindelo
