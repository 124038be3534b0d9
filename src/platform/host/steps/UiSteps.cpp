#include "platform/host/steps/UiSteps.h"

#include <cstdio>
#include <string>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/InputSteps.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace zindelo {

namespace {

std::string describePoint(glm::vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x),
                static_cast<double>(p.y));
  return text;
}

// The screen point a click on the element at `path` taps; throws when there is none.
glm::vec2 clickPoint(Scene& scene, const std::string& path) {
  SceneObject* object = scene.find(path);
  if (!object) throw ScriptError("no scene object at '" + path + "'");
  auto* rect = object->getComponent<UiRect>();
  if (!rect || !UiTree::canvasOf(*object))
    throw ScriptError("'" + path + "' is not a UI element in a canvas");
  if (!object->activeInHierarchy()) throw ScriptError("'" + path + "' is not active");
  auto node = rect->geometry();
  if (!node)
    throw ScriptError("'" + path + "' is not laid out in a canvas (a parent has no UiRect)");
  if (node->degenerate())
    throw ScriptError("'" + path + "' is not visible: it is scaled to nothing");
  glm::vec2 center = node->screenCenter();
  auto hits = UiEventSystem::raycastAll(scene, center);
  if (hits.empty()) {
    throw ScriptError("nothing hit-testable at the centre of '" + path + "' " +
                      describePoint(center));
  }
  SceneObject* top = hits.front().object;
  if (top != object && !top->isDescendantOf(*object)) {
    throw ScriptError("'" + path + "' is not hit at its centre " + describePoint(center) + ": '" +
                      top->path() + "' takes the point");
  }
  return center;
}

}  // namespace

void addUiSteps(ScriptRunner& runner) {
  runner.addStep("click", [&runner](const Json& step) {
    if (!step["click"].is_string()) throw ScriptError("expected the path of a UI element");
    tapAt(runner, clickPoint(runner.engine().scene(), step["click"].get<std::string>()));
  });
}

}  // namespace zindelo
