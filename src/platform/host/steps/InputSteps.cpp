/*
 * Turns script steps into calls on the engine's Input and runs frames so that the app sees them. A
 * step's JSON is checked first, and bad values throw ScriptError before any input is fed. Input is
 * fed between frames, so each step ends by running a frame; a tap needs two. The point and size
 * texts and tapAt are shared with other steps.
 */
#include "platform/host/steps/InputSteps.h"

#include <cstdio>

#include "platform/core/EngineContext.h"
#include "platform/core/JsonDescription.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Input.h"

namespace zindelo {

namespace {

glm::vec2 pointOf(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw ScriptError("expected a screen point [x, y], got " + describeJson(value));
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

glm::vec2 screenPointOf(ScriptRunner& runner, const Json& value) {
  const glm::vec2 point = pointOf(value);
  const EngineContext& context = runner.engine().context();
  // Checked against the current screen size, so a point valid before a resize may fail after it.
  if (!context.onScreen(point)) {
    throw ScriptError("the point " + describePoint(point) + " is outside the " +
                      describeSize(context.screenSize()) + " screen");
  }
  return point;
}

}  // namespace

std::string describePoint(glm::vec2 point) {
  char text[64];
  // snprintf cuts the text at 63 characters instead of running past the buffer, however large the
  // coordinates.
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(point.x),
                static_cast<double>(point.y));
  return text;
}

std::string describeSize(glm::ivec2 size) {
  return std::to_string(size.x) + " x " + std::to_string(size.y);
}

void tapAt(ScriptRunner& runner, glm::vec2 point) {
  Input& input = runner.engine().input();
  // Moves the pointer first, so the press happens where the pointer already is.
  input.pointerMoved(point);
  input.pointerPressed(point);
  runner.runFrames(1);
  input.pointerReleased(point);
  runner.runFrames(1);
}

void addInputSteps(ScriptRunner& runner) {
  // One body serves three steps, told apart by the Input method passed in. `name` and `feed` are
  // captured by value because the step runs after this call has returned; `runner` is held by
  // reference and must outlive its steps.
  auto pointerStep = [&runner](const char* name, void (Input::*feed)(glm::vec2)) {
    runner.addStep(name, [&runner, name, feed](const Json& step) {
      (runner.engine().input().*feed)(screenPointOf(runner, step[name]));
      runner.runFrames(1);
    });
  };
  pointerStep("down", &Input::pointerPressed);
  pointerStep("move", &Input::pointerMoved);
  pointerStep("up", &Input::pointerReleased);
  runner.addStep(
      "tap", [&runner](const Json& step) { tapAt(runner, screenPointOf(runner, step["tap"])); });
  runner.addStep("key", [&runner](const Json& step) {
    // A value that is not a string takes the same path as an unknown name, so one error covers
    // both.
    auto key =
        step["key"].is_string() ? keyCodeFromName(step["key"].get<std::string>()) : std::nullopt;
    if (!key) throw ScriptError("unknown key " + describeJson(step["key"]));
    runner.engine().input().keyPressed(*key);
    runner.runFrames(1);
  });
  runner.addStep("type", [&runner](const Json& step) {
    if (!step["type"].is_string()) throw ScriptError("expected the text to type");
    runner.engine().input().textTyped(step["type"].get<std::string>());
    runner.runFrames(1);
  });
}

}  // namespace zindelo
