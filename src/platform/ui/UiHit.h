#pragma once
// One UI element under a screen point, as the event system's hit test finds it.

namespace zindelo {

class Canvas;
class SceneObject;
class UiGraphic;

struct UiHit {
  SceneObject* object = nullptr;
  UiGraphic* graphic = nullptr;  // none for the control a modal list stands in for
  Canvas* canvas = nullptr;
  float canvasScale = 1;
};

}  // namespace zindelo
