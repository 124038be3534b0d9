#pragma once
// The frame clock the host provides. The engine asks it once per frame for
// the time that passed; no frame timing reads the date (that is WallClock).

namespace zindelo {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame (the first frame's step included).
  virtual double nextFrameDelta() = 0;
};

}  // namespace zindelo
