#pragma once
// Runs the engine without a window, on a simulated clock (fixed steps), so
// scripted runs and tests are repeatable. Frames are drawn offscreen by the
// same renderer the window host uses; presenting is a no-op, so the host
// paces the frames itself (render/FramePacer): without a swap, nothing else
// stops the driver queueing frames faster than it draws them.

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"

namespace zindelo {

class FramePacer;
class GlContext;
class ScriptRunner;

struct HostSettings {
  EngineSettings engine;
  double framesPerSecond = 60.0;
  // Draw each frame (GL ES on SDL's offscreen driver). When off, or when no
  // context can be made (a logged warning), frames run and draw nothing.
  bool rendering = true;
};

class HeadlessHost {
 public:
  explicit HeadlessHost(HostSettings settings);
  ~HeadlessHost();

  Engine& engine() { return *engine_; }
  double frameStep() const { return 1.0 / framesPerSecond_; }
  bool rendering() const { return context_ != nullptr; }
  // One whole frame: input, the engine's phases, present; returns with only
  // a few frames unfinished on the GPU (render/FramePacer).
  void runFrame();

  // The finished screen of the last frame, bottom row first; empty when not rendering.
  Image readScreen();
  // The host's own steps: screenshot, and resize, which sets the screen size.
  void addScriptSteps(ScriptRunner& runner);

 private:
  double framesPerSecond_;
  // Before the engine: the renderer and every GL object die while the context lives.
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<FramePacer> pacer_;  // with a context only
  std::unique_ptr<Engine> engine_;
};

}  // namespace zindelo
