/*
 * Checks that timeStamp joins the six parts of a date and time into fourteen digits without
 * separators, so that March 5 contributes 0305 and nine seconds 09.
 */
#include "platform/core/LocalDateTime.h"

#include <gtest/gtest.h>

namespace zindelo {
namespace {

TEST(LocalDateTimeTest, TimeStampIsYearMonthDayHourMinuteSecondZeroPadded) {
  struct Case {
    LocalDateTime time;
    const char* stamp;
  };
  const Case cases[] = {
      {{2024, 3, 5, 14, 7, 9}, "20240305140709"},
      {{2000, 1, 1, 0, 0, 0}, "20000101000000"},
      {{1999, 12, 31, 23, 59, 59}, "19991231235959"},
      {{2024, 2, 29, 9, 0, 5}, "20240229090005"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.time.timeStamp(), c.stamp);
}

}  // namespace
}  // namespace zindelo
