#pragma once
// The engine's time, advanced once per frame from the host's clock.

#include <cstdint>

namespace zindelo {

struct FrameTime {
  std::uint64_t frame = 0;  // frames begun so far; 0 before the first
  double time = 0;          // seconds of frame time since the engine began
  double deltaTime = 0;     // seconds between this frame and the previous
};

}  // namespace zindelo
