#pragma once
// Where a UI element goes on a landscape screen. The scene authors the
// element for portrait screens (its UiRect and Transform); this component
// holds its rect, position and turn about z for landscape ones, and puts
// whichever set the screen's shape calls for in place when the scene wakes
// and whenever the screen changes size, so one scene serves both shapes.
//
// It owns the placement of its element only: an element the flow moves or
// scales at run time (a sliding panel, a button shown by scaling) takes no
// LandscapePlacement itself, but a parent of it may, so the motion keeps its
// meaning in its parent's frame.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class Canvas;
class UiRect;

class LandscapePlacement : public Component {
  ZINDELO_COMPONENT(LandscapePlacement);

 public:
  // The landscape set: the UiRect's fields, the turn about z in degrees, the local
  // position when `setsPosition` and the local scale (x and y) when `setsScale`: an
  // element the flow slides or scales keeps those to the flow.
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100, 100};
  glm::vec2 position{0, 0};
  float rotation = 0;
  float scale = 1;
  bool setsScale = false;
  bool setsPosition = true;

  // Whether the landscape set is in place now.
  bool inLandscape() const { return inLandscape_; }

 protected:
  void wake() override;

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, pivot, size, position;
    float rotation, scale;
  };

  void follow(glm::ivec2 screen);
  void apply(const Placement& placement);
  // The placement the scene gave it: the portrait set.
  Placement current();

  Placement portrait_;
  bool inLandscape_ = false;
};

}  // namespace zindelo
