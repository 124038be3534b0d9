#pragma once
// The script step {"pick": "PATH"} chooses that file in the open gallery
// picker (the picker answers OnPickComplete with its absolute path), and
// {"pick": null} cancels it (OnFailure). The reply arrives in the next
// frame, which the step runs. It fails when no picker is open, when the run
// has no gallery, or when there is no file at PATH (a picker offers only
// files that are there).

namespace zindelo {

class ScriptRunner;

void addGallerySteps(ScriptRunner& runner);

}  // namespace zindelo
