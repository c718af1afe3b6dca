// The library's two log sinks. Both discard what they are given.
#pragma once

#include <cstdint>

namespace orv::mime {

// The source that an error entry names.
struct LogSource {
  const char* name;
};
inline constexpr LogSource kDataIo{"dataio"};
inline constexpr LogSource kBase64{"base64"};
inline constexpr LogSource kCte{"cte"};
inline constexpr LogSource kCct{"cct"};
inline constexpr LogSource kMimeApi{"mimeapi"};

// A source, with the line on which it is passed.
struct LogSite {
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr LogSite(LogSource from, int at = __builtin_LINE()) : source(from), line(at) {}

  LogSource source;
  int line;
};

template <typename... Args>
void LogError(LogSite /*site*/, const char* /*format*/, const Args&... /*args*/) {}

template <typename... Args>
void LogWarning(const char* /*format*/, const Args&... /*args*/) {}

// Logs an error and answers `result`.
template <typename... Args>
int32_t Fail(LogSite site, int32_t result, const char* format, const Args&... args) {
  LogError(site, format, args...);
  return result;
}

// Logs a warning and answers `result`.
template <typename... Args>
int32_t Warn(int32_t result, const char* format, const Args&... args) {
  LogWarning(format, args...);
  return result;
}

}  // namespace orv::mime
