/*
 * Interprets a JSON script by finding each step's key in a map of callbacks and calling them in
 * order, each finished before the next starts. The constructor fills the map with the built-in
 * steps, and hosts add theirs through addStep. A callback gets the whole step object, so it reads
 * its own value under its name and optional arguments beside it. Steps fail by throwing; run turns
 * the failure into a ScriptResult and stops there. Steps that take time drive the host through
 * runFrame_ and end early once the engine is asked to quit.
 */
#include "platform/host/ScriptRunner.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/host/Inspector.h"
#include "platform/io/FileSystem.h"

namespace zindelo {

namespace {

// Keys a step may carry beside its name.
const std::set<std::string> kStepArguments = {"args", "value", "to", "timeout"};

// Borrowed pointers: the scene object keeps the component, so each step looks its target up afresh
// instead of holding one across frames.
struct Target {
  Component* component;
  const ComponentType* type;
  std::string member;
};

// "Canvas/Panel#Type.Member": the component on that object and one of its members.
Target findTarget(Engine& engine, const std::string& address) {
  // Splits at the first '#' and the last '.': in "Canvas/Panel#Text.Value" they are at 12 and 17,
  // giving the type "Text" and the member "Value". An empty member passes here and is left to the
  // member lookup.
  auto hash = address.find('#');
  auto dot = address.rfind('.');
  // An empty type name would match an unregistered component, which has no type to call through.
  if (hash == std::string::npos || dot == std::string::npos || dot <= hash + 1) {
    throw ScriptError("expected \"Object/Path#Component.Member\", got \"" + address + "\"");
  }
  std::string path = address.substr(0, hash);
  std::string typeName = address.substr(hash + 1, dot - hash - 1);
  SceneObject* object = engine.scene().find(path);
  if (!object) throw ScriptError("no scene object at " + quotedName(path));
  for (auto& c : object->components()) {
    // With several components of one type on the object, the first one is taken.
    if (c->typeName() == typeName) {
      return {c.get(), Registry::instance().typeOf(*c), address.substr(dot + 1)};
    }
  }
  throw ScriptError("no component " + quotedName(typeName) + " on " + quotedName(path));
}

// Frame counts are longs; a count past the largest one would wrap around and run no frames.
constexpr long kMaxFrames = std::numeric_limits<long>::max();

// The sign is tested on the signed value first, since -1 read as unsigned would look like a huge
// count. A number written as 3.0 is a float in JSON and is refused.
long countOf(const Json& value, const char* what) {
  if (!value.is_number_integer() ||
      (!value.is_number_unsigned() && value.get<std::int64_t>() < 0)) {
    throw ScriptError(std::string(what) + " must be a whole number of at least 0");
  }
  if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxFrames)) {
    throw ScriptError(std::string(what) + " must be at most " + std::to_string(kMaxFrames));
  }
  return value.get<long>();
}

long framesIn(const Json& seconds, double frameStep) {
  if (!seconds.is_number() || seconds.get<double>() < 0) {
    throw ScriptError("seconds must be a number of at least 0");
  }
  double frames = std::ceil(seconds.get<double>() / frameStep - 1e-9);
  // kMaxFrames rounds up to 2^63 as a double, and every double below that fits a long.
  if (!(frames < static_cast<double>(kMaxFrames))) {
    throw ScriptError("seconds must take at most " + std::to_string(kMaxFrames) + " frames, got " +
                      describeJson(seconds));
  }
  return static_cast<long>(frames);
}

}  // namespace

std::string ScriptResult::message() const {
  if (ok) return "ok";
  return failedStep < 0 ? "script: " + reason
                        : "script step " + std::to_string(failedStep) + ": " + reason;
}

ScriptRunner::ScriptRunner(Engine& engine, std::function<void()> runFrame, double frameStep)
    : engine_(engine), runFrame_(std::move(runFrame)), frameStep_(frameStep) {
  // Indexing a const Json needs the key to be there; run guarantees it, as it picks a callback by
  // a key it found in the step.
  addStep("frames", [this](const Json& s) { runFrames(countOf(s["frames"], "frames")); });
  addStep("seconds", [this](const Json& s) { runFrames(framesIn(s["seconds"], frameStep_)); });
  addStep("until", [this](const Json& s) { runUntilFile(s); });
  addStep("invoke", [this](const Json& s) { invoke(s); });
  addStep("set", [this](const Json& s) { set(s); });
  addStep("dump", [this](const Json& s) { dump(s); });
}

void ScriptRunner::addStep(const std::string& name, Step step) {
  // A second step of the same name replaces the first. A name listed in kStepArguments would never
  // be chosen, because run skips those keys.
  steps_[name] = std::move(step);
}

void ScriptRunner::runFrames(long count) {
  for (long i = 0; i < count && !engine_.quitRequested(); ++i) runFrame_();
}

void ScriptRunner::runUntilFile(const Json& step) {
  if (!step["until"].is_string()) throw ScriptError("expected the path of a file");
  const std::filesystem::path file = step["until"].get<std::string>();
  // The limit counts simulated or paced frames, not wall time: the default 60 s at 60 frames per
  // second is 3600 frames.
  const long limit = framesIn(step.contains("timeout") ? step["timeout"] : Json(60), frameStep_);
  // The file is looked for before the first frame and again after the last, so one that exists
  // already costs no frame and a timeout of 0 still checks once.
  for (long i = 0; !std::filesystem::exists(file); ++i) {
    if (i >= limit) throw ScriptError("no file at " + quotedName(file.string()) + " in time");
    if (engine_.quitRequested()) return;
    runFrame_();
  }
}

Result<Json> ScriptRunner::readFile(const std::filesystem::path& file) {
  return JsonFile::read(file);
}

ScriptResult ScriptRunner::run(const Json& script) {
  if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
    return {false, -1, "expected an object with a \"steps\" array"};
  }
  const Json& steps = script["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    int index = static_cast<int>(i);
    const Json& step = steps[i];
    std::string name;
    if (step.is_object()) {
      // Goes through all keys before calling anything, so a misspelt argument fails its step
      // before it has any effect. Earlier steps have run by then; the script is not checked as a
      // whole beforehand.
      for (auto& [key, value] : step.items()) {
        if (kStepArguments.count(key)) continue;
        if (!steps_.count(key)) return {false, index, "unknown step \"" + key + "\""};
        if (!name.empty()) {
          return {false, index,
                  "a step names one step kind, got \"" + name + "\" and \"" + key + "\""};
        }
        name = key;
      }
    }
    if (name.empty()) {
      return {false, index, "expected an object naming one step, got " + describeJson(step)};
    }
    try {
      steps_.at(name)(step);
    } catch (const ScriptError& e) {
      return {false, index, name + ": " + e.what()};
    } catch (const ValueError& e) {
      return {false, index, name + ": " + e.what()};
    }
    // The app ended (a quit control, Escape): what it wrote so far stands.
    if (engine_.quitRequested()) {
      // Quitting is a success, and is logged only when steps remain.
      if (i + 1 < steps.size()) {
        Log::info("script: the app quit at step " + std::to_string(index) +
                  "; the steps after it do not run");
      }
      return {};
    }
  }
  return {};
}

void ScriptRunner::invoke(const Json& step) {
  if (!step["invoke"].is_string())
    throw ScriptError("expected \"Object/Path#Component.Operation\"");
  Target target = findTarget(engine_, step["invoke"].get<std::string>());
  Json args = step.contains("args") ? step["args"] : Json::array();
  target.type->invoke(*target.component, target.member, args, readContextFor(engine_.scene()));
}

void ScriptRunner::set(const Json& step) {
  if (!step["set"].is_string() || !step.contains("value")) {
    throw ScriptError("expected \"Object/Path#Component.Field\" and a \"value\"");
  }
  Target target = findTarget(engine_, step["set"].get<std::string>());
  // A field hides a property of the same name.
  const FieldInfo* info = target.type->field(target.member);
  if (!info) info = target.type->property(target.member);
  if (!info)
    throw ScriptError("'" + target.type->name + "' has no field or property '" + target.member +
                      "'");
  if (!info->read) throw ScriptError(quotedName(target.member) + " is read-only");
  // Here `read` takes the value from JSON into the component, which is why a member without it
  // counts as read-only.
  info->read(*target.component, step["value"], readContextFor(engine_.scene()));
}

void ScriptRunner::dump(const Json& step) {
  if (!step["dump"].is_string()) throw ScriptError("expected a file name");
  std::filesystem::path file = step["dump"].get<std::string>();
  // A bare file name has no parent path, so there is no folder to create.
  if (file.has_parent_path()) {
    if (auto made = FileSystem::createDirectories(file.parent_path()); !made)
      throw ScriptError(made.error());
  }
  // Log lines may quote bytes that are not UTF-8 (a scene name from the command line).
  std::string text =
      Inspector::dump(engine_).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  auto written = FileSystem::writeAllBytes(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written) throw ScriptError(written.error());
}

}  // namespace zindelo
