/*
 * Registers the "share" step, which answers the share sheet's open offer by choosing a target or
 * cancelling, then runs one frame. A failed check or share throws first, so that frame runs only
 * after an accepted answer.
 */
#include "platform/host/steps/ShareSteps.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/native/ShareSheet.h"

namespace zindelo {

namespace {

// The id of the target `name` names, by id first.
std::string targetId(const ShareSheet& sheet, const std::string& name) {
  const std::vector<ShareTarget> targets = sheet.targets();
  // The whole list is searched by id before any display name is tried: "mail" picks the target
  // with that id even when an earlier target displays the name "mail".
  for (auto key : {&ShareTarget::id, &ShareTarget::displayName}) {
    auto target = std::ranges::find(targets, name, key);
    if (target != targets.end()) return target->id;
  }
  std::string listed;
  for (const ShareTarget& target : targets) {
    listed += (listed.empty() ? "" : ", ") + ("'" + target.id + "' (" + target.displayName + ")");
  }
  throw ScriptError("there is no share target '" + name + "'; there are " + listed);
}

}  // namespace

void addShareSteps(ScriptRunner& runner) {
  runner.addStep("share", [&runner](const Json& step) {
    auto* sheet = runner.engine().context().service<ShareSheet>();
    if (!sheet) throw ScriptError("this run has no share sheet");
    // Checked ahead of the value, so even a cancel fails when there is no offer.
    if (!sheet->offer()) throw ScriptError("no picture is offered for sharing");
    const Json& target = step["share"];
    if (target.is_null()) {
      sheet->cancel();
    } else if (!target.is_string()) {
      throw ScriptError("expected a share target's id or name, or null to cancel");
    } else if (auto shared = sheet->choose(targetId(*sheet, target.get<std::string>())); !shared) {
      throw ScriptError(shared.error());
    }
    runner.runFrames(1);
  });
}

}  // namespace zindelo
