#pragma once
// The script step {"share": "TARGET"} chooses that target for the share
// sheet's open offer, by its id or its display name, as a tap on its tile
// would; {"share": null} cancels the offer. A frame runs after it, so the
// sheet's panel closes. It fails when the run has no share sheet, when no
// offer is open, when no target has that id or name, and when the share
// itself fails.

namespace zindelo {

class ScriptRunner;

void addShareSteps(ScriptRunner& runner);

}  // namespace zindelo
