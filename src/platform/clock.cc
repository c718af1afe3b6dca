#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/seam.h"

namespace orv::platform {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kEpoch = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days kEndOfCalendar = chrono::year(kLastYear + 1) / 1 / 1;
constexpr int64_t kUnixEpochSeconds = chrono::seconds(chrono::sys_days() - kEpoch).count();
constexpr int64_t kCalendarSeconds = chrono::seconds(kEndOfCalendar - kEpoch).count();

}  // namespace

Tick CurrentTick() {
  return chrono::floor<chrono::microseconds>(chrono::system_clock::now().time_since_epoch())
             .count() +
         kUnixEpochSeconds * kTicksPerSecond;
}

// The host keeps its one clock in step with the network.
std::optional<Tick> CurrentNetworkTick() {
  if (InjectedError(Call::kNetworkClock) != 0) return std::nullopt;
  return CurrentTick();
}

std::optional<DateTime> TickToDateTime(Tick tick) {
  if (tick / kTicksPerSecond >= kCalendarSeconds) return std::nullopt;
  const chrono::microseconds elapsed(tick);
  const chrono::days days = chrono::floor<chrono::days>(elapsed);
  const chrono::year_month_day date(kEpoch + days);
  const chrono::hh_mm_ss time(elapsed - days);
  return DateTime{.year = static_cast<uint16_t>(static_cast<int>(date.year())),
                  .month = static_cast<uint16_t>(static_cast<unsigned>(date.month())),
                  .day = static_cast<uint16_t>(static_cast<unsigned>(date.day())),
                  .hour = static_cast<uint16_t>(time.hours().count()),
                  .minute = static_cast<uint16_t>(time.minutes().count()),
                  .second = static_cast<uint16_t>(time.seconds().count()),
                  .microsecond = static_cast<uint32_t>(time.subseconds().count())};
}

std::optional<Tick> DateTimeToTick(const DateTime& time) {
  if (time.year < 1 || time.year > kLastYear || time.month > 12 || time.day > 31 ||
      time.hour > 23 || time.minute > 59 || time.second > 59 ||
      time.microsecond >= kTicksPerSecond) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year(time.year) / time.month / time.day;
  if (!date.ok()) return std::nullopt;
  const chrono::sys_days day = date;
  return (day - kEpoch + chrono::hours(time.hour) + chrono::minutes(time.minute) +
          chrono::seconds(time.second) + chrono::microseconds(time.microsecond))
      .count();
}

std::optional<Tick> UtcToLocalTick(Tick utc) {
  const time_t seconds = TickToUnixTime(utc);
  tm local;
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  const std::optional<Tick> shifted = UnixTimeToTick(seconds + local.tm_gmtoff);
  if (!shifted) return std::nullopt;
  return *shifted + utc % kTicksPerSecond;
}

std::optional<Tick> UnixTimeToTick(int64_t seconds) {
  if (seconds < -kUnixEpochSeconds || seconds >= kCalendarSeconds - kUnixEpochSeconds) {
    return std::nullopt;
  }
  return (seconds + kUnixEpochSeconds) * kTicksPerSecond;
}

int64_t TickToUnixTime(Tick tick) {
  return static_cast<int64_t>(tick / kTicksPerSecond) - kUnixEpochSeconds;
}

}  // namespace orv::platform
