#pragma once
// A date and time on the local wall clock, as a person reads it: no time zone, no fractions.

#include <string>

namespace zindelo {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // "yyyyMMddHHmmss", each part zero-padded: 14:07:09 on 5 March 2024 is "20240305140709". File
  // names carry it, so it sorts as the moments do.
  std::string timeStamp() const;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace zindelo
