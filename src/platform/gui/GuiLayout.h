#pragma once
// The automatic layout of one area: vertical and horizontal groups, items of
// a fixed size and flexible space. Items are collected first and placed when
// the area ends, so a single pass knows every size before anything is drawn.
//
// Rules: a group lines its children up along its axis. Space left over is
// shared equally by the children that can grow along that axis: flexible
// space, and groups holding something that can grow that way. Across its
// axis a group stretches its child groups to its own breadth and leaves
// items at their size, at the start (left or top). The area itself is a
// vertical group filling its rectangle. Too little room shrinks nothing;
// items then run past the end.

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gui/GuiRect.h"

namespace zindelo {

enum class GuiAxis { Horizontal, Vertical };

class GuiLayout {
 public:
  explicit GuiLayout(GuiRect area);

  const GuiRect& area() const { return area_; }
  void beginGroup(GuiAxis axis);
  // False when only the area is open: its end is endArea's.
  bool endGroup();
  void addFlexibleSpace();
  // The item's index into place()'s result.
  std::size_t addItem(glm::vec2 size);
  std::size_t itemCount() const { return itemNodes_.size(); }

  // Where every item goes, by index; groups left open are closed.
  std::vector<GuiRect> place() const;

 private:
  enum class Kind { Group, Item, Space };
  struct Node {
    Kind kind;
    GuiAxis axis;  // a group's own axis; for space, the axis of the group it is in
    glm::vec2 size{0};
    std::vector<std::size_t> children;
  };

  std::size_t add(Node node);
  glm::vec2 measure(std::size_t node) const;
  bool grows(std::size_t node, GuiAxis axis) const;
  void placeNode(std::size_t node, GuiRect rect, std::vector<GuiRect>& out) const;

  GuiRect area_;
  std::vector<Node> nodes_;  // 0 is the area
  std::vector<std::size_t> open_;
  std::vector<std::size_t> itemNodes_;
  std::vector<std::size_t> itemIndex_;  // node to item index, for items
};

}  // namespace zindelo
