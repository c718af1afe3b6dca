// The date texts of clock.h.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/clock.h"
#include "platform/seam.h"

namespace orv::platform {
namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The zone names of RFC 5322 that are not UTC. Any other name counts as UTC.
struct Zone {
  const char* name;
  int hours;
};
constexpr Zone kZones[] = {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5},
                           {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}};

constexpr char kLowerCaseBit = 0x20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c | kLowerCaseBit) >= 'a' && (c | kLowerCaseBit) <= 'z'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool SameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return (x | kLowerCaseBit) == (y | kLowerCaseBit); });
}

// Reads a text piece by piece. A piece that is required and missing makes ok() false for good.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool ok() const { return ok_; }
  bool AtEnd() const { return rest_.empty(); }
  void Require(bool condition) { ok_ = ok_ && condition; }

  // Takes the next character if it is one of `characters`.
  bool Take(std::string_view characters) {
    if (AtEnd() || characters.find(rest_.front()) == std::string_view::npos) return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view TakeWhile(bool (*belongs)(char), size_t limit = std::string_view::npos) {
    size_t length = 0;
    while (length < std::min(limit, rest_.size()) && belongs(rest_[length])) ++length;
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

  void SkipSpace() { TakeWhile(IsSpace); }

  uint16_t Number(size_t min_digits, size_t max_digits) {
    const std::string_view digits = TakeWhile(IsDigit, max_digits);
    Require(digits.size() >= min_digits);
    uint16_t number = 0;
    for (const char digit : digits) number = static_cast<uint16_t>(number * 10 + (digit - '0'));
    return number;
  }

  // A number of two digits behind one of `separators`.
  uint16_t NumberAfter(std::string_view separators) {
    Require(Take(separators));
    return Number(2, 2);
  }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

// "+hhmm", "+hh:mm", a name or nothing, as minutes east of UTC.
int ReadZone(Scanner& scanner) {
  const bool west = scanner.Take("-");
  if (west || scanner.Take("+")) {
    const int hours = scanner.Number(2, 2);
    scanner.Take(":");
    const int minutes = scanner.Number(2, 2);
    scanner.Require(minutes < 60);
    return (west ? -1 : 1) * (hours * 60 + minutes);
  }
  const std::string_view name = scanner.TakeWhile(IsLetter);
  for (const Zone& zone : kZones) {
    if (SameWord(name, zone.name)) return zone.hours * 60;
  }
  return 0;
}

uint32_t ReadFraction(Scanner& scanner) {
  const std::string_view digits = scanner.TakeWhile(IsDigit);
  scanner.Require(!digits.empty());
  uint32_t microseconds = 0;
  for (size_t place = 0; place < 6; ++place) {
    microseconds = microseconds * 10 + (place < digits.size() ? digits[place] - '0' : 0);
  }
  return microseconds;
}

std::optional<Tick> ToUtcTick(DateTime time, int zone_minutes) {
  if (time.second == 60) time.second = 59;  // A leap second.
  const std::optional<Tick> local = DateTimeToTick(time);
  if (!local) return std::nullopt;
  const std::optional<Tick> utc = UnixTimeToTick(TickToUnixTime(*local) - zone_minutes * 60);
  if (!utc) return std::nullopt;
  return *utc + time.microsecond;
}

std::optional<Tick> ParseRfc3339(Scanner scanner) {
  DateTime time;
  time.year = scanner.Number(4, 4);
  time.month = scanner.NumberAfter("-");
  time.day = scanner.NumberAfter("-");
  time.hour = scanner.NumberAfter("Tt ");
  time.minute = scanner.NumberAfter(":");
  time.second = scanner.NumberAfter(":");
  if (scanner.Take(".")) time.microsecond = ReadFraction(scanner);
  const int zone_minutes = ReadZone(scanner);
  scanner.SkipSpace();
  return scanner.ok() && scanner.AtEnd() ? ToUtcTick(time, zone_minutes) : std::nullopt;
}

// 0 for a word that is no month.
uint16_t MonthNumber(std::string_view word) {
  for (size_t index = 0; index < std::size(kMonths); ++index) {
    if (SameWord(word, kMonths[index])) return static_cast<uint16_t>(index + 1);
  }
  return 0;
}

// Years of two or three digits are an obsolete form.
uint16_t FullYear(uint16_t year) {
  if (year >= 1000) return year;
  return static_cast<uint16_t>(year + (year < 50 ? 2000 : 1900));
}

// Whatever follows the zone, such as a comment, is ignored.
std::optional<Tick> ParseRfc5322(Scanner scanner) {
  if (!scanner.TakeWhile(IsLetter).empty()) scanner.Take(",");
  DateTime time;
  scanner.SkipSpace();
  time.day = scanner.Number(1, 2);
  scanner.SkipSpace();
  time.month = MonthNumber(scanner.TakeWhile(IsLetter));
  scanner.SkipSpace();
  time.year = FullYear(scanner.Number(2, 4));
  scanner.SkipSpace();
  time.hour = scanner.Number(1, 2);
  time.minute = scanner.NumberAfter(":");
  if (scanner.Take(":")) time.second = scanner.Number(2, 2);
  scanner.SkipSpace();
  const int zone_minutes = ReadZone(scanner);
  return scanner.ok() ? ToUtcTick(time, zone_minutes) : std::nullopt;
}

template <typename... Arguments>
std::optional<DateText> Print(const char* format, Arguments... arguments) {
  if (InjectedError(Call::kFormatTime) != 0) return std::nullopt;
  DateText text = {};
  const int length = snprintf(text.data(), text.size(), format, arguments...);
  if (length < 0 || static_cast<size_t>(length) >= text.size()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<DateText> FormatDateTime(Tick tick) {
  const std::optional<DateTime> time = TickToDateTime(tick);
  if (!time) return std::nullopt;
  return Print("%04d-%02d-%02dT%02d:%02d:%02dZ", time->year, time->month, time->day, time->hour,
               time->minute, time->second);
}

std::optional<DateText> FormatMailDate(Tick tick) {
  const std::optional<DateTime> time = TickToDateTime(tick);
  if (!time) return std::nullopt;
  const std::chrono::weekday weekday(std::chrono::year(time->year) / time->month / time->day);
  return Print("%s, %02d %s %04d %02d:%02d:%02d +0000", kWeekdays[weekday.c_encoding()], time->day,
               kMonths[time->month - 1], time->year, time->hour, time->minute, time->second);
}

std::optional<Tick> ParseDateTime(std::string_view text) {
  Scanner scanner(text);
  scanner.SkipSpace();
  const std::optional<Tick> tick = ParseRfc3339(scanner);
  return tick ? tick : ParseRfc5322(scanner);
}

}  // namespace orv::platform
