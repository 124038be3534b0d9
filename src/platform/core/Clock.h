#pragma once
// The frame clock the host provides. The engine asks it once per frame for
// the time that passed; no frame timing reads the date (that is WallClock).

namespace zindelo {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame (the first frame's step included).
  virtual double nextFrameDelta() = 0;
  // True for fixed steps that owe nothing to the wall time: what other threads produce must then
  // be waited for, to land in the same frame on every run.
  virtual bool simulated() const { return false; }
};

}  // namespace zindelo
