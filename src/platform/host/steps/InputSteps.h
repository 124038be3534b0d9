#pragma once
// Script steps that feed the same input as the mouse, touch and keyboard:
// {"tap": [x, y]} (a press in one frame, the release in the next),
// {"down": [x, y]}, {"move": [x, y]}, {"up": [x, y]} (one frame each),
// {"key": "A"} and {"type": "Hello"} (one frame each). Points are screen
// pixels from the bottom-left; a point off the screen fails the step, since
// no finger or mouse could press there.

#include <string>

#include <glm/vec2.hpp>

namespace zindelo {

class ScriptRunner;

void addInputSteps(ScriptRunner& runner);
// A tap as the "tap" step makes it: the press in one frame, the release in the next.
void tapAt(ScriptRunner& runner, glm::vec2 point);
// "(540.0, 960.0)" and "1080 x 1920", as the steps' messages write them.
std::string describePoint(glm::vec2 point);
std::string describeSize(glm::ivec2 size);

}  // namespace zindelo
