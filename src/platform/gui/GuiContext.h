#pragma once
// Internal to the GUI: what the Gui calls of one engine work on. Per frame:
// the skin, the open layout areas and the items waiting in them, the next
// control's name; across frames: which control has keyboard focus and each
// text field's caret. Draws into a Dear ImGui draw list; the frame around it
// is ImmediateGui's.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gui/GuiLayout.h"
#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiSkin.h"

struct ImDrawList;
struct ImFont;

namespace zindelo {

class GuiFonts;
class Input;
class Texture;

class GuiContext {
 public:
  explicit GuiContext(GuiFonts& fonts);
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // The context whose frame is running on this thread; null between frames.
  static GuiContext* current();

  void begin(ImDrawList& drawList, const Input& input, glm::vec2 screenSize, double time);
  // Closes what is still open and draws it.
  void end();

  void setSkin(std::shared_ptr<const GuiSkin> skin);
  const GuiSkin& skin() const { return *skin_; }

  void beginArea(const GuiRect& rect);
  void endArea();
  void beginGroup(GuiAxis axis);
  void endGroup();
  void flexibleSpace();
  void label(const std::string& text);
  void image(std::shared_ptr<Texture> texture, std::optional<glm::vec2> size);

  void setNextControlName(std::string name) { nextName_ = std::move(name); }
  void focusControl(std::string name);
  const std::string& focusedControl() const { return focused_; }
  // A hidden field ignores the pointer and is not drawn.
  enum class FieldKind { Shown, Hidden };
  std::string textField(const GuiRect& rect, const std::string& text, int maxLength,
                        FieldKind kind);

 private:
  struct Style {
    ImFont* font = nullptr;
    float size = 0;
    std::uint32_t color = 0;
  };
  struct Item {
    std::size_t index;  // in the area's layout
    std::string text;
    std::shared_ptr<Texture> texture;
    bool isImage = false;
    Style style;
  };
  struct Area {
    GuiLayout layout;
    std::vector<Item> items;
    bool implicit = false;
  };
  struct Field {
    std::string text;  // what it returned last
    std::size_t caret = 0;
    float scroll = 0;  // pixels of text hidden on the left
    bool focused = false;
    double focusTime = 0;  // of the last focus or edit: the caret blinks from there
  };

  Style textStyle() const;
  // The innermost open area, opening a full-screen one if none is.
  Area& area();
  void closeArea();
  std::string takeName();

  GuiFonts& fonts_;
  ImDrawList* drawList_ = nullptr;
  const Input* input_ = nullptr;
  glm::vec2 screenSize_{0};
  double time_ = 0;
  std::shared_ptr<const GuiSkin> skin_;
  std::vector<Area> areas_;
  std::string nextName_;
  std::size_t unnamed_ = 0;
  std::string focused_;
  std::string focusAsked_;  // this frame
  std::set<std::string> drawn_;
  std::unordered_map<std::string, Field> fields_;
  std::vector<std::shared_ptr<Texture>> textures_;  // drawn this frame: alive until drawn
};

}  // namespace zindelo
