#include "core/iso_time.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace stripe {
namespace {

// localtime and gmtime share one static result: readers finishing together take turns.
std::mutex clockMutex;

// Minutes since a fixed day, from a broken-down time's own fields.
long long Minutes(const std::tm& time) {
  return ((static_cast<long long>(time.tm_year) * 366 + time.tm_yday) * 24 + time.tm_hour) * 60 +
         time.tm_min;
}

}  // namespace

std::string IsoLocalTime(std::time_t moment) {
  std::tm local{};
  std::tm utc{};
  {
    std::lock_guard lock(clockMutex);
    local = *std::localtime(&moment);
    utc = *std::gmtime(&moment);
  }
  // A year apart only at New Year, where the day of the year wraps: then the difference is
  // the day's, with the sign of the years'.
  long long offset = Minutes(local) - Minutes(utc);
  if (local.tm_year != utc.tm_year) {
    const long long dayMinutes = 24 * 60;
    const long long within = (local.tm_hour * 60 + local.tm_min) - (utc.tm_hour * 60 + utc.tm_min);
    offset = local.tm_year > utc.tm_year ? within + dayMinutes : within - dayMinutes;
  }
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  // A zone is less than a day away from UTC.
  const int away = static_cast<int>(std::llabs(offset) % (24 * 60));
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', away / 60, away % 60);
  return std::string(text) + zone;
}

}  // namespace stripe
