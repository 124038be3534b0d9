#pragma once
// The root of a screen-space UI. Its children (with a UiRect each) are laid
// out in canvas units: the canvas is as large as the screen divided by one
// uniform scale, scale = min(screen width / 1080, screen height / 1920), so
// the whole 1080 x 1920 reference area always fits and the longer side of a
// screen of another shape gains room; anchors keep elements at their edges.
// Canvas units run from (0, 0) at the screen's bottom-left corner, y up; on
// a 1080 x 1920 screen they are pixels. The canvas object's own Transform
// does not move it.
//
// A canvas that turns with the screen (turnsWithScreen) takes the reference
// turned, 1920 x 1080, on a landscape screen (wider than tall), so its UI is
// sized for the short side whichever way the screen stands; its elements'
// LandscapePlacement give them their places there.
//
// Canvases draw over the cameras' picture, lower sortingOrder first, then
// in scene order; the first canvas of a scene adds a UiEventSystem when the
// scene has none, so the controls take input.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class Canvas : public Component {
  ZINDELO_COMPONENT(Canvas);

 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  int sortingOrder = 0;
  bool turnsWithScreen = false;

  // Whether a screen of that size shows this canvas's landscape layout.
  bool landscapeFor(glm::ivec2 screen) const;
  bool landscape() const;

  // Screen pixels per canvas unit on a screen of that size.
  float scaleFor(glm::ivec2 screen) const;
  // The canvas's extent in canvas units on a screen of that size.
  glm::vec2 sizeFor(glm::ivec2 screen) const;
  // The same on the engine's screen.
  float scaleFactor() const;
  glm::vec2 size() const;

 protected:
  void wake() override;
};

}  // namespace zindelo
