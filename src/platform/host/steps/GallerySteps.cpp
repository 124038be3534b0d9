/*
 * Registers the "pick" step, which answers the open gallery picker in place of a user. Each run
 * looks up the picker and the bridge, checks the given path, hands the answer over and then runs
 * one frame. A refusal on the way is thrown as a ScriptError before that frame.
 */
#include "platform/host/steps/GallerySteps.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/native/GalleryPicker.h"
#include "platform/native/NativeBridge.h"

namespace zindelo {

namespace {

std::optional<std::string> chosenFile(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ScriptError("expected the path of a file, or null to cancel");
  std::filesystem::path file = value.get<std::string>();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw ScriptError("there is no file at '" + file.string() + "'");
  }
  // The picker gets an absolute path whatever form the script used: with /w as the working folder,
  // "a/../b.png" becomes "/w/b.png".
  return std::filesystem::absolute(file).lexically_normal().string();
}

}  // namespace

void addGallerySteps(ScriptRunner& runner) {
  runner.addStep("pick", [&runner](const Json& step) {
    EngineContext& context = runner.engine().context();
    auto* picker = context.service<GalleryPicker>();
    auto* bridge = context.service<NativeBridge>();
    if (!picker || !bridge) throw ScriptError("this run has no gallery");
    std::optional<std::string> file = chosenFile(step["pick"]);
    if (auto answered = picker->answerTo(*bridge, file); !answered) {
      throw ScriptError(answered.error());
    }
    runner.runFrames(1);
  });
}

}  // namespace zindelo
