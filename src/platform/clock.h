// The real-time clock (OrvRtcUser), its calendar and its date texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orv::platform {

// Microseconds since 0001-01-01 00:00:00, in UTC unless a name says otherwise.
using Tick = uint64_t;
inline constexpr int64_t kTicksPerSecond = 1'000'000;

// A moment of the Gregorian calendar, in the years 1 to 9999.
struct DateTime {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint32_t microsecond = 0;

  bool operator==(const DateTime&) const = default;
};

Tick CurrentTick();
// The time as the network knows it. Empty when there is none.
std::optional<Tick> CurrentNetworkTick();

// The conversions are empty for a moment that the calendar does not have.
std::optional<DateTime> TickToDateTime(Tick tick);
std::optional<Tick> DateTimeToTick(const DateTime& time);
std::optional<Tick> UtcToLocalTick(Tick utc);
std::optional<Tick> UnixTimeToTick(int64_t seconds);
int64_t TickToUnixTime(Tick tick);

// NUL-terminated.
using DateText = std::array<char, 32>;

// "2031-02-03T04:05:06Z" (RFC 3339, in UTC). Every text has this width, so texts sort by time.
std::optional<DateText> FormatDateTime(Tick tick);
// "Mon, 03 Feb 2031 04:05:06 +0000" (RFC 5322), the value of a Date field.
std::optional<DateText> FormatMailDate(Tick tick);
// Reads either form, in any zone.
std::optional<Tick> ParseDateTime(std::string_view text);

}  // namespace orv::platform
