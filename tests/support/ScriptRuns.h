#pragma once
// For tests that run a shipped script: its screenshots and dumps pointed at
// one folder, so it writes where the test reads and nowhere else, and the
// fields of a component read back from a dump.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/steps/GallerySteps.h"
#include "platform/host/steps/InputSteps.h"
#include "platform/host/steps/ShareSteps.h"
#include "platform/host/steps/UiSteps.h"

namespace zindelo::testutil {

inline void writeScriptOutputsInto(Json& script, const std::filesystem::path& folder) {
  for (auto& step : script["steps"]) {
    for (const char* kind : {"screenshot", "dump"}) {
      if (step.contains(kind)) {
        step[kind] =
            (folder / std::filesystem::path(step[kind].get<std::string>()).filename()).string();
      }
    }
  }
}

// Runs a script on the host's current scene with every step `zindelo` offers.
inline ScriptResult runScript(HeadlessHost& host, const Json& script) {
  ScriptRunner runner(
      host.engine(), [&host] { host.runFrame(); }, host.frameStep());
  addInputSteps(runner);
  addUiSteps(runner);
  addGallerySteps(runner);
  addShareSteps(runner);
  host.addScriptSteps(runner);
  return runner.run(script);
}

// The fields of one component in the dump.
inline Json dumpFields(const Json& dump, const std::string& path, const std::string& type,
                       const char* group = "fields") {
  for (auto& object : dump["objects"]) {
    if (object["path"] != path) continue;
    for (auto& component : object["components"]) {
      if (component["type"] == type) return component[group];
    }
  }
  ADD_FAILURE() << "no " << type << " on " << path << " in the dump";
  return Json::object();
}

}  // namespace zindelo::testutil
