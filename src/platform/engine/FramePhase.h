#pragma once
// The phases of a frame that a platform service can run its own work in
// (Engine::runFrame holds the whole order). Services of one phase run in the
// order they were added.

namespace zindelo {

enum class FramePhase {
  None,    // the service only answers calls
  Input,   // the frame begins: input and what arrived from devices since the last frame
  Tweens,  // after the routines: animations advance, completion callbacks run
  Render,  // cameras draw by depth, then the overlays (the UI canvas)
};

}  // namespace zindelo
