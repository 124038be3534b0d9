#pragma once
// The rectangle of a UI element, in canvas units, inside its parent's
// rectangle. Its position is the object's Transform local position (x, y):
// the offset of its pivot from its anchor point; its scale and its turn
// about z are the Transform's too, so position, scale and rotation tweens
// move UI elements. The hierarchy is the scene objects'.
//
// Anchors are fractions of the parent rectangle (0, 0 bottom-left, 1, 1
// top-right). With anchorMin == anchorMax (the default, the centre) the
// rectangle is `size` big and its pivot sits at the anchor plus the
// position; with anchors apart the rectangle stretches with the parent:
// its size is (anchorMax - anchorMin) x the parent's size + `size`.
//
// drawOnTop lifts the subtree into its canvas's top layer: drawn (and hit)
// after everything else, unclipped; a drop-down's list. While a modal
// rectangle is shown, a point outside it hits only its parent, the control
// that opened it. clipChildren cuts the descendants off at its edges (the
// screen-aligned box around it), as a scroll view's viewport does.

#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiNode.h"

namespace zindelo {

class UiRect : public Component {
  ZINDELO_COMPONENT(UiRect);

 public:
  glm::vec2 size{100, 100};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  bool drawOnTop = false;
  bool modal = false;
  bool clipChildren = false;

  // The rect on an object, added when it has none.
  static UiRect& on(SceneObject& object);

  struct Placement {
    glm::mat3 toParent{1};  // own local units to the parent's local units
    glm::vec2 min{0}, max{0};
  };
  // Placed inside a parent rectangle given in the parent's local units.
  Placement placeIn(glm::vec2 parentMin, glm::vec2 parentMax) const;

  // Where it is on the screen now, through the parents up to the canvas;
  // none outside a canvas or under an object without a rect. No clipping.
  std::optional<UiNode> geometry() const;

  // Sets the local position's x and y, keeping z.
  void setPosition(glm::vec2 position);
  glm::vec2 position() const;
};

}  // namespace zindelo
