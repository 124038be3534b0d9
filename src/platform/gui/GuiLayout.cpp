/*
 * Collects the groups, items and spaces of an area as a tree and turns them into rectangles in one
 * go. Nodes live in a flat vector and refer to each other by index, so growth of the vector breaks
 * no link; open_ is the stack of groups still taking children. place() walks down from node 0,
 * asking measure() for the natural size of a subtree and grows() for who shares the spare room.
 */
#include "platform/gui/GuiLayout.h"

#include <algorithm>

#include <glm/common.hpp>

namespace zindelo {

namespace {

int along(GuiAxis axis) {
  return axis == GuiAxis::Horizontal ? 0 : 1;
}

}  // namespace

GuiLayout::GuiLayout(GuiRect area) : area_(area) {
  nodes_.push_back({Kind::Group, GuiAxis::Vertical, {}, {}});
  itemIndex_.push_back(0);
  open_.push_back(0);
}

std::size_t GuiLayout::add(Node node) {
  std::size_t index = nodes_.size();
  nodes_[open_.back()].children.push_back(index);
  nodes_.push_back(std::move(node));
  // Kept parallel to nodes_; the 0 is a filler that addItem() replaces for items.
  itemIndex_.push_back(0);
  return index;
}

void GuiLayout::beginGroup(GuiAxis axis) {
  open_.push_back(add({Kind::Group, axis, {}, {}}));
}

bool GuiLayout::endGroup() {
  // The area's own group stays on the stack, so add() has a parent to attach to.
  if (open_.size() <= 1) return false;
  open_.pop_back();
  return true;
}

void GuiLayout::addFlexibleSpace() {
  add({Kind::Space, nodes_[open_.back()].axis, {}, {}});
}

std::size_t GuiLayout::addItem(glm::vec2 size) {
  std::size_t node = add({Kind::Item, GuiAxis::Horizontal, glm::max(size, glm::vec2(0)), {}});
  itemIndex_[node] = itemNodes_.size();
  itemNodes_.push_back(node);
  return itemIndex_[node];
}

glm::vec2 GuiLayout::measure(std::size_t index) const {
  const Node& node = nodes_[index];
  if (node.kind != Kind::Group) return node.size;
  int a = along(node.axis), c = 1 - a;
  glm::vec2 size{0};
  for (std::size_t child : node.children) {
    glm::vec2 s = measure(child);
    size[a] += s[a];
    size[c] = std::max(size[c], s[c]);
  }
  return size;
}

bool GuiLayout::grows(std::size_t index, GuiAxis axis) const {
  const Node& node = nodes_[index];
  if (node.kind == Kind::Space) return node.axis == axis;
  if (node.kind == Kind::Item) return false;
  // A space counts through nested groups of either axis, so the room can reach it on the way down.
  return std::any_of(node.children.begin(), node.children.end(),
                     [&](std::size_t child) { return grows(child, axis); });
}

void GuiLayout::placeNode(std::size_t index, GuiRect rect, std::vector<GuiRect>& out) const {
  const Node& node = nodes_[index];
  if (node.kind == Kind::Item) {
    out[itemIndex_[index]] = {rect.x, rect.y, node.size.x, node.size.y};
    return;
  }
  if (node.kind == Kind::Space) return;

  int a = along(node.axis), c = 1 - a;
  glm::vec2 origin = rect.position(), room = rect.size();
  float used = measure(index)[a];
  std::size_t growing = static_cast<std::size_t>(
      std::count_if(node.children.begin(), node.children.end(),
                    [&](std::size_t child) { return grows(child, node.axis); }));
  // In a row 200 wide, items of 40 and 60 with a space after each use 100, so each space gets 50
  // and the second item starts at 90. A negative remainder counts as 0.
  float share = growing > 0 ? std::max(0.0f, room[a] - used) / static_cast<float>(growing) : 0.0f;

  float pen = origin[a];
  for (std::size_t child : node.children) {
    glm::vec2 size = measure(child);
    if (grows(child, node.axis)) size[a] += share;
    if (nodes_[child].kind == Kind::Group) size[c] = std::max(size[c], room[c]);
    glm::vec2 at = origin;
    at[a] = pen;
    placeNode(child, {at.x, at.y, size.x, size.y}, out);
    pen += size[a];
  }
}

std::vector<GuiRect> GuiLayout::place() const {
  std::vector<GuiRect> out(itemNodes_.size());
  placeNode(0, area_, out);
  return out;
}

}  // namespace zindelo
