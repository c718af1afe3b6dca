// Sends access-time reports to the service, each from a short-lived thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

#include "mail_manager/search/select_record.h"
#include "mail_manager/session.h"
#include "oyl/text/oyl_string.h"
#include "platform/ipc_client.h"

namespace orv::mail_manager {

// For one thread at a time. That thread must not hold the access-time mutex while it calls.
class AccessTimeReporter {
 public:
  ~AccessTimeReporter() { accessTimeMutexDelete(); }

  // Reports go out through `client`. None does when that is null or the mutex cannot be created.
  void accessTimeMutexInit(platform::IpcClient* client);
  // Waits for the sender to end, then lets go of the client and deletes the mutex.
  bool accessTimeMutexDelete();

  // Starts the report of the session's result, which `record` has produced. It first waits for the
  // sender of the report before, and drops the new one when that takes ten seconds. Answers false
  // only on failure.
  [[nodiscard]] bool doUpdateAccessTime(const SelectRecord& record, const MsgsSession& session);

 private:
  struct Sender {
    Sender(int32_t thread, int32_t mutex, platform::IpcClient* client, oyl::OylString report)
        : thread(thread), mutex(mutex), client(client), report(std::move(report)) {}

    const int32_t thread;
    const int32_t mutex;
    platform::IpcClient* const client;
    oyl::OylString report;  // The thread's own while it is running.
    std::atomic<bool> running = true;
  };

  static void UpdateAccessTimeThreadFunc(void* sender);

  bool AwaitEarlierSender();
  bool StartSender(oyl::OylString report);
  void DeleteSender();

  platform::IpcClient* client_ = nullptr;
  int32_t mutex_ = 0;  // An id when above 0.
  // The thread table. A sender starts only when it is empty, so one entry is all that it needs.
  std::optional<Sender> sender_;
};

}  // namespace orv::mail_manager
