#pragma once
// The immediate-mode GUI calls for components' gui() hooks. They work on the
// engine whose GUI pass is running; outside a pass they do nothing (and a
// text field returns its text unchanged).
//
//   void gui() override {
//     Gui::setSkin(skin);
//     Gui::beginArea({0, 0, float(screen.x), float(screen.y)});
//     Gui::flexibleSpace();
//     Gui::beginHorizontal();
//     Gui::flexibleSpace();
//     Gui::label("Centred");
//     Gui::flexibleSpace();
//     Gui::endHorizontal();
//     Gui::flexibleSpace();
//     Gui::endArea();
//   }
//
// Coordinates are GUI coordinates (GuiRect): screen pixels from the top-left.
// Layout calls (groups, space, labels, images) go into the innermost open
// area, or into a full-screen one when none is open; an area is laid out
// and drawn when it ends (see GuiLayout for the rules). A text field is
// drawn where it is called. The skin applies to what follows it, until the
// pass ends; every pass starts with the standard skin.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiSkin.h"

namespace zindelo {

class Texture;

class Gui {
 public:
  Gui() = delete;

  // True while a GUI pass runs on this thread.
  static bool inPass();

  // Null returns to the standard skin.
  static void setSkin(std::shared_ptr<const GuiSkin> skin);
  static const GuiSkin& skin();

  static void beginArea(const GuiRect& rect);
  static void endArea();
  static void beginVertical();
  static void endVertical();
  static void beginHorizontal();
  static void endHorizontal();
  // Takes an equal share of the room left in its group, so space on both sides centres.
  static void flexibleSpace();
  // One line of text (more with "\n") in the skin's font, size and text colour.
  static void label(const std::string& text);
  // A texture at its own size in pixels, or at the size given; null leaves the room empty.
  static void image(std::shared_ptr<Texture> texture, std::optional<glm::vec2> size = std::nullopt);

  // Names the next control, so focusControl can reach it.
  static void setNextControlName(const std::string& name);
  // Gives keyboard focus to the control of that name, from this pass on (also when it is drawn
  // later in the pass). Focus ends when the control is not drawn in a pass, or on a press
  // outside it.
  static void focusControl(const std::string& name);
  // The focused control's name; "" when none (or an unnamed one) has focus.
  static std::string focusedControl();

  static constexpr int kNoLimit = -1;
  // A single-line text field at `rect` showing `text`; returns the text as edited this pass.
  // While focused it takes the frame's typed text ("\b" removes the character before the
  // caret), Left, Right and Delete; a press on it focuses it and places the caret. It holds at
  // most `maxLength` characters (code points, not bytes); longer text is cut to that.
  static std::string textField(const GuiRect& rect, const std::string& text,
                               int maxLength = kNoLimit);
  // The same field taking only the keyboard and drawing nothing, for text shown elsewhere (a
  // line of 3D text): presses neither focus it, nor move its caret, nor end its focus, so it
  // never acts on a press meant for what is drawn where it lies. Focus it with focusControl.
  static std::string hiddenTextField(const GuiRect& rect, const std::string& text,
                                     int maxLength = kNoLimit);
};

}  // namespace zindelo
