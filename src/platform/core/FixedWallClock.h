#pragma once
// The tests' wall clock: it shows the time it was set to until set again, so time-stamped names
// are known in advance.

#include "platform/core/WallClock.h"

namespace zindelo {

class FixedWallClock : public WallClock {
 public:
  explicit FixedWallClock(LocalDateTime time) : time_(time) {}

  LocalDateTime now() const override { return time_; }
  void set(LocalDateTime time) { time_ = time; }

 private:
  LocalDateTime time_;
};

}  // namespace zindelo
