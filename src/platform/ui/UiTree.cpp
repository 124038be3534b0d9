/*
 * Flattens the scene's canvases into one list of placed nodes in drawing order, parents before
 * their children. collect gives each outermost canvas a root node and lets a Walk descend from it:
 * visit places a rect in its parent's box, records it and hands the node on to the children.
 * Subtrees with drawOnTop wait in a queue that is emptied once the rest of the canvas is done.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace zindelo {

namespace {

// No first rectangle means no clip so far, so the second one stands alone. Disjoint ones give an
// empty rectangle, not none: 0 to 100 against 150 to 200 has width 0, which cuts everything off.
std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
  if (!a) return b;
  int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  int x1 = std::min(a->x + a->width, b.x + b.width),
      y1 = std::min(a->y + a->height, b.y + b.height);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Serves one canvas and keeps references to the list and the canvas, so both must outlive it.
class Walk {
 public:
  Walk(std::vector<UiNode>& out, Canvas& canvas, float scale)
      : out_(out), canvas_(canvas), scale_(scale) {}

  void children(const SceneObject& parent, const UiNode& parentNode) {
    for (auto& child : parent.children()) visit(*child, parentNode, false);
  }

  // The top layer, in the order its subtrees were met; lifted subtrees inside it go after.
  void topLayer() {
    while (!lifted_.empty()) {
      Lifted next = lifted_.front();
      lifted_.pop_front();
      // Passing true keeps visit from queueing the same subtree again, which would never end.
      visit(*next.object, next.parent, true);
    }
  }

 private:
  // The parent node is held by value, because the visit call that owned it has returned by the
  // time the top layer is walked.
  struct Lifted {
    SceneObject* object;
    UiNode parent;
  };

  void visit(SceneObject& object, const UiNode& parent, bool lifted) {
    // Returning before the descent leaves out the whole subtree, as does a missing rect below.
    if (!object.activeSelf() || object.destroyMarked()) return;
    auto* rect = object.getComponent<UiRect>();
    if (!rect) return;
    if (rect->drawOnTop && !lifted) {
      lifted_.push_back({&object, parent});
      return;
    }
    UiRect::Placement p = rect->placeIn(parent.min, parent.max);
    UiNode node;
    node.object = &object;
    node.rect = rect;
    node.canvas = &canvas_;
    node.canvasScale = scale_;
    node.toScreen = parent.toScreen * p.toParent;
    node.min = p.min;
    node.max = p.max;
    // Lifting drops the ancestors' clip; nodes deeper in the subtree inherit from this one, so
    // only clips set inside it apply to them.
    node.clip = lifted ? std::nullopt : parent.clip;
    out_.push_back(node);
    // Done after the node was recorded, so a clipping rect cuts its descendants but not its own
    // graphics.
    if (rect->clipChildren) node.clip = intersect(node.clip, node.screenBounds());
    children(object, node);
  }

  std::vector<UiNode>& out_;
  Canvas& canvas_;
  float scale_;
  std::deque<Lifted> lifted_;
};

}  // namespace

Canvas* UiTree::canvasOf(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (auto* canvas = o->getComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

std::vector<Canvas*> UiTree::canvases(const Scene& scene) {
  std::vector<Canvas*> found;
  scene.forEachObject([&](SceneObject& o) {
    auto* canvas = o.getComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || o.destroyMarked()) return;
    // A canvas inside another is laid out as part of it.
    if (o.parent() && canvasOf(*o.parent())) return;
    found.push_back(canvas);
  });
  // Stable, so canvases of equal sortingOrder stay in the order the scene gave them.
  std::stable_sort(found.begin(), found.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return found;
}

std::vector<UiNode> UiTree::collect(const Scene& scene, glm::ivec2 screen) {
  std::vector<UiNode> nodes;
  for (Canvas* canvas : canvases(scene)) {
    float scale = canvas->scaleFor(screen);
    UiNode root;
    root.object = &canvas->sceneObject();
    root.canvas = canvas;
    root.canvasScale = scale;
    root.toScreen = glm::mat3(scale);
    root.toScreen[2][2] = 1;
    root.max = canvas->sizeFor(screen);
    Walk walk(nodes, *canvas, scale);
    walk.children(canvas->sceneObject(), root);
    // Must follow children, which fills the queue. The top layer belongs to its canvas, so a later
    // canvas still comes after it.
    walk.topLayer();
  }
  return nodes;
}

}  // namespace zindelo
