#pragma once
// Runs a script (JSON, see docs/FORMATS.md) against a host: a list of steps
// such as {"frames": 3} or {"invoke": "Path#Type.Operation", "args": []}.
// Other areas add their steps (tap, screenshot, click) through addStep.

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Result.h"

namespace zindelo {

class Engine;

// Thrown by a step that cannot be carried out; the runner adds the index.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How a run ended. Not a Result: callers and tests need the failing step's
// index as well as the reason.
struct ScriptResult {
  bool ok = true;
  int failedStep = -1;  // index into "steps", or -1 for the script as a whole
  std::string reason;
  std::string message() const;
};

class ScriptRunner {
 public:
  using Step = std::function<void(const Json& step)>;

  // `runFrame` runs one whole frame of the host; `frameStep` is its length in seconds.
  ScriptRunner(Engine& engine, std::function<void()> runFrame, double frameStep);

  void addStep(const std::string& name, Step step);
  ScriptResult run(const Json& script);
  // The script file's JSON (JsonFile's checks), or why it cannot be had, naming the file.
  static Result<Json> readFile(const std::filesystem::path& file);

  void runFrames(long count);
  Engine& engine() { return engine_; }

 private:
  void invoke(const Json& step);
  void set(const Json& step);
  void dump(const Json& step);
  // Runs frames until the file exists (a driver outside the app says it is done), at most
  // "timeout" seconds of frame time.
  void runUntilFile(const Json& step);

  Engine& engine_;
  std::function<void()> runFrame_;
  double frameStep_;
  std::map<std::string, Step> steps_;
};

}  // namespace zindelo
