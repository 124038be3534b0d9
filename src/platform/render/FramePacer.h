#pragma once
// Bounds the frames the GL driver has queued but not finished. A host that
// never swaps (the headless one) never makes the driver wait, so a software
// rasteriser (Mesa's llvmpipe) queues frame after frame of work, and the
// memory each queued frame holds, far faster than it draws them: hundreds of
// MB within seconds. The pacer sets a fence every few frames and waits for
// the fence before the last one, so the CPU prepares the next frames while the
// GPU draws the last ones, and never more than (fencesInFlight + 1) x
// framesPerFence frames are unfinished. A fence makes the driver flush, and
// on llvmpipe a flush every frame costs throughput (each frame becomes a
// scene of its own for its threads, about half the frame rate of a fence
// every 8 frames), while each frame in flight holds only a fraction of a MB.
// GL thread only, with the same context current at every call and when it dies.

#include <cstddef>
#include <deque>

namespace zindelo {

struct FramePacing {
  int framesPerFence = 8;
  int fencesInFlight = 2;
};

class FramePacer {
 public:
  explicit FramePacer(FramePacing pacing = {});
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  const FramePacing& pacing() const { return pacing_; }
  // Once a frame's commands are all issued: every framesPerFence frames, sets
  // a fence and waits until at most fencesInFlight fences are unsignalled.
  void endFrame();
  // Waits for every fence set.
  void finishAll();
  // Fences set and not yet waited for: at most fencesInFlight after endFrame().
  std::size_t pending() const { return fences_.size(); }

 private:
  void waitOldest();

  FramePacing pacing_;
  long long frames_ = 0;
  std::deque<void*> fences_;  // GLsync, opaque so no GL header reaches the hosts
};

}  // namespace zindelo
