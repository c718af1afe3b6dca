#pragma once

#include <ctime>

namespace orv::sqlite_port {

// The local time behind the "localtime" modifier of SQLite's date functions. Writes the date and
// the time of day, and no other field. Answers `out`, or null for a time outside the calendar.
std::tm* orvLocaltime(const std::time_t* time, std::tm* out);

}  // namespace orv::sqlite_port
