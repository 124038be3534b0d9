#pragma once
// The script step {"resize": [W, H]} changes the screen's size while the app
// runs, as a window resized by hand or a turned device would. The host says
// how (`resize`): a headless host sets the engine's screen size, a window
// host asks the window system for that window size. The step then runs
// frames until the screen has changed (a window's may take a few, at most
// kFramesToFollow), and one more, so the next step finds the app laid out for
// the new size. A size the renderer cannot draw (a side under kMinSide pixels,
// or past the GPU's limit) gives one warning line naming it and changes
// nothing; the script goes on. A value that is not two whole numbers fails
// the step.

#include <functional>

#include <glm/vec2.hpp>

namespace zindelo {

class ScriptRunner;

using ScreenResize = std::function<void(glm::ivec2 size)>;

struct ScreenSteps {
  // Smaller, nothing of the app can be seen or pressed.
  static constexpr int kMinSide = 16;
  static constexpr int kFramesToFollow = 30;
};

void addScreenSteps(ScriptRunner& runner, ScreenResize resize);

}  // namespace zindelo
