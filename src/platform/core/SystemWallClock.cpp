#include "platform/core/SystemWallClock.h"

#include <ctime>

namespace zindelo {

LocalDateTime SystemWallClock::now() const {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  // localtime_r, not localtime: a loader thread may ask at the same time.
  if (!::localtime_r(&seconds, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zindelo
