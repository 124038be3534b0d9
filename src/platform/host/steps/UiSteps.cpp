/*
 * Finds the screen point where a user would press a UI element, then either taps it or writes it
 * to a file. Both steps go through clickPoint, which runs its checks from the object's existence
 * to what lies on top at its centre, and throws ScriptError at the first that fails. The order
 * matters: later checks use the rectangle and centre that earlier ones have established. The tap
 * itself is tapAt from the input steps.
 */
#include "platform/host/steps/UiSteps.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/JsonDescription.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/InputSteps.h"
#include "platform/io/FileSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace zindelo {

namespace {

// The screen point a click on the element at `path` taps; throws when there is none.
glm::vec2 clickPoint(Scene& scene, const std::string& path) {
  SceneObject* object = scene.find(path);
  if (!object) throw ScriptError("no scene object at " + quotedName(path));
  auto* rect = object->getComponent<UiRect>();
  if (!rect || !UiTree::canvasOf(*object))
    throw ScriptError(quotedName(path) + " is not a UI element in a canvas");
  if (!object->activeInHierarchy()) throw ScriptError(quotedName(path) + " is not active");
  auto node = rect->geometry();
  if (!node)
    throw ScriptError(quotedName(path) + " is not laid out in a canvas (a parent has no UiRect)");
  if (node->degenerate())
    throw ScriptError(quotedName(path) + " is not visible: it is scaled to nothing");
  // A moving element could have left the point by the time the press or release frame runs. The
  // message names the object being moved, which may be a parent.
  if (const SceneObject* moving = UiEventSystem::inMotion(*object)) {
    throw ScriptError(quotedName(path) + " is in motion: a tween moves " +
                      (moving == object ? std::string("it") : "'" + moving->path() + "'"));
  }
  glm::vec2 center = node->screenCenter();
  if (!scene.context().onScreen(center)) {
    throw ScriptError(quotedName(path) + " is outside the screen: its centre " +
                      describePoint(center) + " is not on the " +
                      describeSize(scene.context().screenSize()) + " screen");
  }
  // The hit test runs over the whole scene, not just this element, so that something covering it
  // is found.
  auto hits = UiEventSystem::raycastAll(scene, center);
  if (hits.empty()) {
    throw ScriptError("nothing hit-testable at the centre of " + quotedName(path) + " " +
                      describePoint(center));
  }
  SceneObject* top = hits.front().object;
  // A hit on a descendant counts, such as a label lying over its button; a hit on a parent or a
  // sibling does not.
  if (top != object && !top->isDescendantOf(*object)) {
    throw ScriptError(quotedName(path) + " is not hit at its centre " + describePoint(center) +
                      ": '" + top->path() + "' takes the point");
  }
  return center;
}

// "PATH X Y" lines, in window pixels from the top-left, for a driver outside the app.
void writePoints(Engine& engine, const Json& step) {
  if (!step["points"].is_array() || !step["to"].is_string()) {
    throw ScriptError("expected a list of UI element paths and a file \"to\"");
  }
  std::string lines;
  // Lines are gathered in memory first, so a path that fails its checks throws before the file is
  // touched. No frame runs between paths, so the points all belong to the same layout.
  for (const Json& path : step["points"]) {
    if (!path.is_string()) throw ScriptError("expected the path of a UI element");
    const glm::vec2 at = clickPoint(engine.scene(), path.get<std::string>());
    // Flips y from bottom-up to top-down: on a screen 1920 high, a centre at y 1500 is written as
    // 420.
    const float fromTop = static_cast<float>(engine.screenSize().y) - at.y;
    lines += path.get<std::string>() + " " + std::to_string(static_cast<int>(std::lround(at.x))) +
             " " + std::to_string(static_cast<int>(std::lround(fromTop))) + "\n";
  }
  const std::filesystem::path file = step["to"].get<std::string>();
  // The result is dropped because a folder that could not be made shows up as a failure of the
  // write below, which is reported.
  if (file.has_parent_path()) (void)FileSystem::createDirectories(file.parent_path());
  if (auto written = FileSystem::writeAllBytes(file, FileSystem::Bytes(lines.begin(), lines.end()));
      !written) {
    throw ScriptError(written.error());
  }
}

}  // namespace

void addUiSteps(ScriptRunner& runner) {
  runner.addStep("click", [&runner](const Json& step) {
    if (!step["click"].is_string()) throw ScriptError("expected the path of a UI element");
    // clickPoint finishes before tapAt starts, so an element that fails a check gets no input at
    // all.
    tapAt(runner, clickPoint(runner.engine().scene(), step["click"].get<std::string>()));
  });
  runner.addStep("points", [&runner](const Json& step) { writePoints(runner.engine(), step); });
}

}  // namespace zindelo
