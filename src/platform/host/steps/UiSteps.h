#pragma once
// The script step {"click": "Canvas/Panel/Button"}: a tap (a press in one
// frame, the release in the next) at the centre of that UI element. It
// presses only what a user could: it fails when there is no such object,
// when it is not a visible UI element (inactive, outside a canvas, scaled to
// nothing), when it is in motion (a tween moves it or a parent: see
// UiEventSystem), when its centre is off the screen, or when the point is not
// taken by it or one of its children (nothing hit-testable there, or
// something else on top).
// {"points": ["Canvas/Panel/Button", ...], "to": FILE} writes where such a
// click would land, one "PATH X Y" line each, in window pixels from the
// top-left, for a driver that works the window with real pointer events.

namespace zindelo {

class ScriptRunner;

void addUiSteps(ScriptRunner& runner);

}  // namespace zindelo
