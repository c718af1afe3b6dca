#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "service/storage/database.h"

namespace orv::service {

// The access times that one database has yet to receive.
//
// A report comes from a thread of its own, just while the client starts its next query, and a query
// that meets a commit sleeps half a second. So a report is only noted here, and written when no
// client can be reading. A kill loses what was noted.
class AccessTimes {
 public:
  explicit AccessTimes(Database& database) : database_(database) {}

  void Note(int64_t folder_id, const std::string& uid);

  // Whether enough time has passed since the last write for another to be worth a call's while.
  bool IsDue() const;
  // In one transaction. A failure is only reported, and the times are kept for the next write.
  void Write();

 private:
  Database& database_;
  std::map<std::pair<int64_t, std::string>, platform::Tick> noted_;
  std::optional<std::chrono::steady_clock::time_point> last_write_;
};

}  // namespace orv::service
