/*
 * Goes from Unix seconds to a UTC tick, a local tick and then a date, and gives up at the first
 * step that fails, before writing to `out`; the year 2024 is written as 124.
 */
#include "sqlite_port/local_time.h"

#include "platform/clock.h"

namespace orv::sqlite_port {

std::tm* orvLocaltime(const std::time_t* time, std::tm* out) {
  constexpr int kFirstTmYear = 1900;
  const auto utc = platform::UnixTimeToTick(*time);
  const auto local = utc ? platform::UtcToLocalTick(*utc) : std::nullopt;
  const auto moment = local ? platform::TickToDateTime(*local) : std::nullopt;
  if (!moment) return nullptr;
  out->tm_year = moment->year - kFirstTmYear;
  out->tm_mon = moment->month - 1;
  out->tm_mday = moment->day;
  out->tm_hour = moment->hour;
  out->tm_min = moment->minute;
  out->tm_sec = moment->second;
  return out;
}

}  // namespace orv::sqlite_port
