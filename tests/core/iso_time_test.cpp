#include "core/iso_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace stripe {
namespace {

// POSIX zone strings need no zone database: the offset is the string's own (its sign is
// west-positive, as POSIX writes it).
TEST(IsoTimeTest, TheLocalTimeWithItsOffset) {
  const char* before = std::getenv("TZ");
  const std::string kept = before ? before : "";
  const struct {
    const char* Zone;
    std::time_t Moment;
    const char* Expected;
  } cases[] = {
      {"BRT3", 1797075603, "2026-12-12T08:40:03-03:00"},
      {"IST-5:30", 1797075603, "2026-12-12T17:10:03+05:30"},
      {"UTC0", 1797075603, "2026-12-12T11:40:03+00:00"},
      // New Year's Eve in UTC is already New Year east of it, still the old year west of it.
      {"MSK-3", 1798759800, "2027-01-01T02:30:00+03:00"},
      {"BRT3", 1798765200, "2026-12-31T22:00:00-03:00"},
  };
  for (const auto& c : cases) {
    ::setenv("TZ", c.Zone, 1);
    ::tzset();
    EXPECT_EQ(IsoLocalTime(c.Moment), c.Expected) << c.Zone;
  }
  if (before) {
    ::setenv("TZ", kept.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
}  // namespace stripe
