#include "platform/ui/UiOverlay.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTree.h"

namespace zindelo {

namespace {

// Renderers that have the overlay. The batch lives in the overlay, so it dies
// with its renderer; a renderer made later at the same address is told apart
// by the expired entry.
std::vector<std::pair<const Renderer*, std::weak_ptr<SpriteBatch>>>& installed() {
  static std::vector<std::pair<const Renderer*, std::weak_ptr<SpriteBatch>>> list;
  return list;
}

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

void UiOverlay::install(Engine& engine) {
  Renderer* renderer = engine.renderer();
  if (!renderer) return;
  auto& list = installed();
  std::erase_if(list, [](auto& entry) { return entry.second.expired(); });
  if (std::any_of(list.begin(), list.end(),
                  [renderer](auto& entry) { return entry.first == renderer; }))
    return;
  auto batch = std::make_shared<SpriteBatch>();
  list.emplace_back(renderer, batch);
  Engine* owner = &engine;
  renderer->addOverlay([owner, batch](glm::ivec2 screen) { draw(owner->scene(), *batch, screen); });
}

void UiOverlay::draw(const Scene& scene, SpriteBatch& batch, glm::ivec2 screen) {
  // Controls first: they move handles and set captions, which the layout then sees.
  forEachOn<UiControl>(UiTree::collect(scene, screen),
                       [](UiControl& c, const UiNode&) { c.refresh(); });
  std::vector<UiNode> nodes = UiTree::collect(scene, screen);
  // Glyphs are rasterised before any quad is queued, so no atlas moves under queued quads.
  forEachOn<UiGraphic>(nodes, [](UiGraphic& g, const UiNode& node) {
    if (!node.degenerate()) g.prepare(node);
  });
  batch.begin(screen);
  forEachOn<UiGraphic>(nodes, [&batch](UiGraphic& g, const UiNode& node) {
    if (node.degenerate()) return;
    batch.setClip(node.clip);
    g.draw(batch, node);
  });
  batch.end();
}

}  // namespace zindelo
