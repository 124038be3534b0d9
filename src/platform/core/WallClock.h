#pragma once
// The local date and time now, for what people read: time stamps in file names. A component finds
// it with context().service<WallClock>(); the host hands over SystemWallClock, tests a
// FixedWallClock. Frame timing never reads it (that is Clock's job).

#include "platform/core/LocalDateTime.h"

namespace zindelo {

class WallClock {
 public:
  WallClock() = default;
  virtual ~WallClock() = default;
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;

  virtual LocalDateTime now() const = 0;
};

}  // namespace zindelo
