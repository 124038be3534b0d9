#pragma once
// The machine's clock in the local time zone (TZ and the system's zone, as the C library reads
// them).

#include "platform/core/WallClock.h"

namespace zindelo {

class SystemWallClock : public WallClock {
 public:
  LocalDateTime now() const override;
};

}  // namespace zindelo
