/*
 * Turns anchors, size, pivot and Transform into a box and a matrix. placeIn handles one level:
 * from the parent's box it derives its own box, measured from the pivot, and the matrix that
 * carries it into the parent's units. geometry chains those levels from the canvas down to the
 * screen, as UiTree does for a whole canvas.
 */
#include "platform/ui/UiRect.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace zindelo {

ZINDELO_REGISTER(UiRect) {
  r.field("size", &UiRect::size)
      .field("pivot", &UiRect::pivot)
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("drawOnTop", &UiRect::drawOnTop)
      .field("modal", &UiRect::modal)
      .field("clipChildren", &UiRect::clipChildren);
}

UiRect& UiRect::on(SceneObject& object) {
  if (auto* rect = object.getComponent<UiRect>()) return *rect;
  return *object.addComponent<UiRect>();
}

UiRect::Placement UiRect::placeIn(glm::vec2 parentMin, glm::vec2 parentMax) const {
  glm::vec2 parentSize = parentMax - parentMin;
  glm::vec2 low = parentMin + anchorMin * parentSize;
  glm::vec2 high = parentMin + anchorMax * parentSize;
  // With a parent 400 wide from x = 0, anchors 0 and 1, size -20 and pivot 0.5, the width is 380,
  // the pivot lands at 200 and the box runs from -190 to 190.
  glm::vec2 ownSize = (high - low) + size;
  const Transform& t = transform();
  glm::vec2 pivotPoint = glm::mix(low, high, pivot) + glm::vec2(t.localPosition());

  // Only the turn about z and the x and y scale matter on a flat canvas.
  glm::mat3 turn = glm::mat3_cast(t.localRotation());
  glm::vec2 xAxis = glm::vec2(turn[0]) * t.localScale().x;
  glm::vec2 yAxis = glm::vec2(turn[1]) * t.localScale().y;
  Placement placement;
  placement.toParent =
      glm::mat3(glm::vec3(xAxis, 0), glm::vec3(yAxis, 0), glm::vec3(pivotPoint, 1));
  // The pivot is the local origin, so turning and scaling leave it in place.
  placement.min = -pivot * ownSize;
  placement.max = (glm::vec2(1) - pivot) * ownSize;
  return placement;
}

std::optional<UiNode> UiRect::geometry() const {
  if (!scene()) return std::nullopt;
  // The chain of rects from this one up to the canvas's object.
  std::vector<const UiRect*> chain{this};
  SceneObject* parent = sceneObject().parent();
  Canvas* canvas = nullptr;
  for (; parent; parent = parent->parent()) {
    if ((canvas = parent->getComponent<Canvas>())) break;
    auto* rect = parent->getComponent<UiRect>();
    if (!rect) return std::nullopt;
    chain.push_back(rect);
  }
  if (!canvas) return std::nullopt;
  glm::ivec2 screen = context().screenSize();
  UiNode node;
  node.canvas = canvas;
  node.canvasScale = canvas->scaleFor(screen);
  node.toScreen = glm::mat3(node.canvasScale);
  // glm::mat3(s) fills the whole diagonal; without this reset, points would come out with w equal
  // to the scale instead of 1.
  node.toScreen[2][2] = 1;
  node.min = {0, 0};
  node.max = canvas->sizeFor(screen);
  // The chain was gathered upwards but is placed from the canvas down, because each placement
  // needs its parent's finished box.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Placement p = (*it)->placeIn(node.min, node.max);
    node.toScreen = node.toScreen * p.toParent;
    node.min = p.min;
    node.max = p.max;
  }
  node.object = &sceneObject();
  node.rect = const_cast<UiRect*>(this);
  return node;
}

void UiRect::setPosition(glm::vec2 position) {
  glm::vec3 p = transform().localPosition();
  transform().setLocalPosition({position.x, position.y, p.z});
}

glm::vec2 UiRect::position() const {
  return glm::vec2(transform().localPosition());
}

}  // namespace zindelo
