#include "platform/ui/UiOverlay.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTree.h"

namespace zindelo {

namespace {

template <class T, class F>
void forEachOn(const std::vector<UiNode>& nodes, F f) {
  for (const UiNode& node : nodes) {
    for (auto& c : node.object->components()) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->isActiveAndEnabled())
        f(*typed, node);
    }
  }
}

}  // namespace

void UiOverlay::build(const Scene& scene, glm::ivec2 screen, FrameSignature& signature) {
  // Controls first: they move handles and set captions, which the layout then sees.
  forEachOn<UiControl>(UiTree::collect(scene, screen),
                       [](UiControl& c, const UiNode&) { c.refresh(); });
  std::vector<UiNode> nodes = UiTree::collect(scene, screen);
  // Glyphs are rasterised before any quad is queued, so no atlas moves under queued quads.
  forEachOn<UiGraphic>(nodes, [](UiGraphic& g, const UiNode& node) {
    if (!node.degenerate()) g.prepare(node);
  });
  batch_.begin(screen);
  forEachOn<UiGraphic>(nodes, [this](UiGraphic& g, const UiNode& node) {
    if (node.degenerate()) return;
    batch_.setClip(node.clip);
    g.draw(batch_, node);
  });
  batch_.sign(signature);
}

void UiOverlay::draw(glm::ivec2) {
  batch_.draw();
}

}  // namespace zindelo
