#pragma once
// Walks a scene's canvases into the list of UI elements as they are drawn:
// canvases by sortingOrder, then scene order; inside a canvas depth first,
// parents before children, each canvas's top layer (drawOnTop subtrees) at
// its end. Inactive and destroyed objects are left out with their subtrees,
// as are objects without a UiRect. Hit tests read the list back to front.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiNode.h"

namespace zindelo {

class Canvas;
class Scene;
class SceneObject;

class UiTree {
 public:
  static std::vector<UiNode> collect(const Scene& scene, glm::ivec2 screen);
  // The active canvases in drawing order.
  static std::vector<Canvas*> canvases(const Scene& scene);
  // The canvas an object is laid out in: the nearest one on it or above it.
  static Canvas* canvasOf(const SceneObject& object);
};

}  // namespace zindelo
