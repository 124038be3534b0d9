#pragma once
// Runs the engine without a window, on a simulated clock (fixed steps), so
// scripted runs and tests are repeatable.

#include <memory>

#include "platform/core/Engine.h"

namespace zindelo {

struct HostSettings {
  EngineSettings engine;
  double framesPerSecond = 60.0;
};

class HeadlessHost {
 public:
  explicit HeadlessHost(HostSettings settings);

  Engine& engine() { return *engine_; }
  double frameStep() const { return 1.0 / framesPerSecond_; }
  // One whole frame: input, the engine's phases, present.
  void runFrame();

 private:
  double framesPerSecond_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zindelo
