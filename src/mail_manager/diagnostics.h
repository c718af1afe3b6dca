// The store's print hooks. They print nothing; a debugger or a local edit can give them a body.
#pragma once

namespace orv::mail_manager {

[[gnu::format(printf, 3, 4)]] inline void errorPrint(const char* /*file*/, int /*line*/,
                                                     const char* /*format*/, ...) {}
[[gnu::format(printf, 1, 2)]] inline void debugPrint(const char* /*format*/, ...) {}
[[gnu::format(printf, 1, 2)]] inline void tracePrint(const char* /*format*/, ...) {}

#define ORV_MSGS_ERROR(...) ::orv::mail_manager::errorPrint(__FILE__, __LINE__, __VA_ARGS__)

// Traces the start and the end of the function in which it lives.
class TraceScope {
 public:
  explicit TraceScope(const char* function = __builtin_FUNCTION()) : function_(function) {
    tracePrint("%s start.", function_);
  }
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;
  ~TraceScope() { tracePrint("%s end.", function_); }

 private:
  const char* const function_;
};

}  // namespace orv::mail_manager
