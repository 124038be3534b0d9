#include "platform/core/SystemWallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zindelo {
namespace {

// Sets TZ for one test and puts the old zone back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

LocalDateTime utcAt(std::time_t seconds) {
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

TEST(SystemWallClockTest, ShowsTheLocalTimeOfTheZone) {
  struct Case {
    const char* zone;
    int offsetSeconds;  // east of Greenwich
  };
  // POSIX zone names count west as positive: "IST-5:30" is five and a half hours east.
  const Case cases[] = {{"UTC0", 0}, {"IST-5:30", 5 * 3600 + 1800}, {"EST5", -5 * 3600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    TimeZone zone(c.zone);
    SystemWallClock clock;
    // A second may tick between the two reads; one of a few tries lands inside one second.
    bool matched = false;
    for (int attempt = 0; attempt < 3 && !matched; ++attempt) {
      const std::time_t before = std::time(nullptr);
      const LocalDateTime now = clock.now();
      matched = std::time(nullptr) == before && now == utcAt(before + c.offsetSeconds);
    }
    EXPECT_TRUE(matched) << clock.now().timeStamp();
  }
}

}  // namespace
}  // namespace zindelo
