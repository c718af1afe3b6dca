#include "service/storage/access_times.h"

#include "service/failure.h"
#include "service/message/summary.h"

namespace orv::service {
namespace {

constexpr std::chrono::seconds kWriteInterval{5};
// Further reports are dropped until these have been written.
constexpr size_t kMaxNoted = 100'000;

}  // namespace

void AccessTimes::Note(int64_t folder_id, const std::string& uid) {
  if (noted_.size() < kMaxNoted) noted_[{folder_id, uid}] = platform::CurrentTick();
}

bool AccessTimes::IsDue() const {
  return !last_write_ || std::chrono::steady_clock::now() - *last_write_ >= kWriteInterval;
}

void AccessTimes::Write() {
  if (noted_.empty()) return;
  last_write_ = std::chrono::steady_clock::now();
  try {
    database_.Transact([&] {
      for (const auto& [message, tick] : noted_) {
        database_.Run("UPDATE Mail SET AccessTime = ? WHERE FolderID = ? AND UID = ?",
                      DateColumn(tick), message.first, message.second);
      }
    });
    noted_.clear();
  } catch (const Failure& failure) {
    Warn(failure.what());
  }
}

}  // namespace orv::service
