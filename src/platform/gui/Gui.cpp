/*
 * Passes each static call on to the GuiContext that is current at that moment, so components need
 * no handle to the engine. The context is looked up on every call and none is kept here. Without
 * one, layout and focus calls are dropped, while calls that return a value fall back to a default.
 */
#include "platform/gui/Gui.h"

#include "platform/gui/GuiContext.h"

namespace zindelo {

bool Gui::inPass() {
  return GuiContext::current() != nullptr;
}

void Gui::setSkin(std::shared_ptr<const GuiSkin> skin) {
  if (auto* c = GuiContext::current()) c->setSkin(std::move(skin));
}

const GuiSkin& Gui::skin() {
  auto* c = GuiContext::current();
  // The fallback to the standard skin lets callers read a skin at any time without a null check.
  return c ? c->skin() : *GuiSkin::standard();
}

void Gui::beginArea(const GuiRect& rect) {
  if (auto* c = GuiContext::current()) c->beginArea(rect);
}

void Gui::endArea() {
  if (auto* c = GuiContext::current()) c->endArea();
}

void Gui::beginVertical() {
  if (auto* c = GuiContext::current()) c->beginGroup(GuiAxis::Vertical);
}

void Gui::endVertical() {
  // The context isn't told which axis ends, so this does the same as endHorizontal(); matching
  // each end to its begin is up to the caller.
  if (auto* c = GuiContext::current()) c->endGroup();
}

void Gui::beginHorizontal() {
  if (auto* c = GuiContext::current()) c->beginGroup(GuiAxis::Horizontal);
}

void Gui::endHorizontal() {
  if (auto* c = GuiContext::current()) c->endGroup();
}

void Gui::flexibleSpace() {
  if (auto* c = GuiContext::current()) c->flexibleSpace();
}

void Gui::label(const std::string& text) {
  if (auto* c = GuiContext::current()) c->label(text);
}

void Gui::image(std::shared_ptr<Texture> texture, std::optional<glm::vec2> size) {
  if (auto* c = GuiContext::current()) c->image(std::move(texture), size);
}

void Gui::setNextControlName(const std::string& name) {
  if (auto* c = GuiContext::current()) c->setNextControlName(name);
}

void Gui::focusControl(const std::string& name) {
  if (auto* c = GuiContext::current()) c->focusControl(name);
}

std::string Gui::focusedControl() {
  auto* c = GuiContext::current();
  // A leading '#' marks a control without a given name, so a control that a component names "#1"
  // also reads as "" here.
  if (!c || c->focusedControl().starts_with('#')) return {};
  return c->focusedControl();
}

std::string Gui::textField(const GuiRect& rect, const std::string& text, int maxLength) {
  auto* c = GuiContext::current();
  // Outside a pass the length limit isn't applied either: "abcdef" with a limit of 3 comes back
  // whole.
  return c ? c->textField(rect, text, maxLength, GuiContext::FieldKind::Shown) : text;
}

std::string Gui::hiddenTextField(const GuiRect& rect, const std::string& text, int maxLength) {
  auto* c = GuiContext::current();
  return c ? c->textField(rect, text, maxLength, GuiContext::FieldKind::Hidden) : text;
}

}  // namespace zindelo
