/*
 * Swaps an element between two placements as its canvas changes orientation. wake() saves the
 * authored placement and subscribes to screen resizes; follow() compares the new orientation with
 * the one in place and, on a change, has apply() write the matching set to the UiRect and
 * Transform.
 */
#include "platform/ui/LandscapePlacement.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace zindelo {

ZINDELO_REGISTER(LandscapePlacement) {
  r.field("anchorMin", &LandscapePlacement::anchorMin)
      .field("anchorMax", &LandscapePlacement::anchorMax)
      .field("pivot", &LandscapePlacement::pivot)
      .field("size", &LandscapePlacement::size)
      .field("position", &LandscapePlacement::position)
      .field("rotation", &LandscapePlacement::rotation)
      .field("scale", &LandscapePlacement::scale)
      .field("setsScale", &LandscapePlacement::setsScale)
      .field("setsPosition", &LandscapePlacement::setsPosition)
      .property("inLandscape", &LandscapePlacement::inLandscape);
}

void LandscapePlacement::wake() {
  // Must be read before follow(), whose apply() may overwrite these values. It is taken once, so
  // later changes to the rect are lost on the next return to portrait.
  portrait_ = current();
  context().screenResized().add(this, &LandscapePlacement::follow);
  follow(context().screenSize());
}

void LandscapePlacement::follow(glm::ivec2 screen) {
  const Canvas* canvas = UiTree::canvasOf(sceneObject());
  // An element without a canvas, or under one that does not turn, counts as portrait.
  bool landscapeNow = canvas && canvas->landscapeFor(screen);
  // Resizes that keep the orientation write nothing, nor does the first call on a portrait screen.
  if (landscapeNow == inLandscape_) return;
  inLandscape_ = landscapeNow;
  apply(landscapeNow ? Placement{anchorMin, anchorMax, pivot, size, position, rotation, scale}
                     : portrait_);
}

LandscapePlacement::Placement LandscapePlacement::current() {
  const UiRect& rect = UiRect::on(sceneObject());
  glm::vec3 at = transform().localPosition();
  return {rect.anchorMin,
          rect.anchorMax,
          rect.pivot,
          rect.size,
          {at.x, at.y},
          transform().localEulerAngles().z,
          transform().localScale().x};
}

void LandscapePlacement::apply(const Placement& placement) {
  UiRect& rect = UiRect::on(sceneObject());
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.pivot = placement.pivot;
  rect.size = placement.size;
  if (setsPosition) rect.setPosition(placement.position);
  glm::vec3 euler = transform().localEulerAngles();
  // Only the turn about z belongs to a placement; x and y are written back as read.
  transform().setLocalEulerAngles({euler.x, euler.y, placement.rotation});
  if (!setsScale) return;
  float depth = transform().localScale().z;
  transform().setLocalScale({placement.scale, placement.scale, depth});
}

}  // namespace zindelo
