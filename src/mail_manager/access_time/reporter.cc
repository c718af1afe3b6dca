/*
 * Delivers access-time reports in the background, one at a time. doUpdateAccessTime builds the
 * text on the caller's thread, waits until sender_ is empty, then fills it and starts a thread
 * that sends the chunks under the named mutex. That thread empties the report and clears the
 * running flag at its end; removing the sender is left to the caller's side. accessTimeMutexInit
 * has to come first, since a sender copies the client and the mutex id when it is made.
 */
#include "mail_manager/access_time/reporter.h"

#include <array>
#include <span>
#include <utility>

#include "mail_manager/access_time/report_text.h"
#include "mail_manager/diagnostics.h"
#include "mail_manager/ipmi_lock.h"
#include "oyl/threads/thread.h"
#include "platform/kernel.h"
#include "platform/thread_manager.h"

namespace orv::mail_manager {
namespace {

constexpr char kThreadName[] = "OrvMMwAT_01";
constexpr int32_t kThreadPriority = 0x10000100;
constexpr uint32_t kThreadStackSize = 0x4000;

// 50 rounds of 200 ms make the ten seconds after which a new report is dropped.
constexpr uint32_t kRoundMs = 200;
constexpr int kMaxRounds = 50;

// Openable, because ScopedIpmiLock opens this mutex by its name.
constexpr uint32_t kMutexAttributes =
    platform::kAttrPriorityOrder | platform::kAttrOpenable | platform::kAttrRecursive;

// The first chunk that is not delivered ends the report.
void SendChunks(platform::IpcClient* client, std::string_view report) {
  if (client == nullptr) {
    ORV_MSGS_ERROR("thread()_ipmiClient is NULL.");
    return;
  }
  std::array<char, kChunkLength + 1> chunk;
  while (!report.empty()) {
    // Takes at most kChunkLength characters, which leaves room for the NUL. A report of
    // kChunkLength + 10 characters goes out as kChunkLength + 1 bytes and then 11.
    const size_t length = report.copy(chunk.data(), kChunkLength);
    chunk[length] = '\0';
    int32_t answer = 0;
    const int32_t error = client->InvokeSyncMethod(
        kAccessTimeMethod, std::as_bytes(std::span(chunk).first(length + 1)), answer);
    if (error != 0) {
      ORV_MSGS_ERROR("invokeSyncMethod : %d(%X)", error, error);
      return;
    }
    report.remove_prefix(length);
  }
}

}  // namespace

void AccessTimeReporter::accessTimeMutexInit(platform::IpcClient* client) {
  client_ = client;
  // A second call only replaces the client. After a failed creation the id is not above 0, so the
  // next call tries again.
  if (mutex_ > 0) return;
  mutex_ = platform::CreateNamedMutex(kAccessTimeMutexName, kMutexAttributes);
  if (mutex_ < 0) ORV_MSGS_ERROR("orvKernelCreateMutex() err. (%d)", mutex_);
}

bool AccessTimeReporter::accessTimeMutexDelete() {
  // Comes first because a running sender still uses the client and the mutex. If the deletion
  // below fails, the id is kept and a later call can repeat it.
  DeleteSender();
  client_ = nullptr;
  if (mutex_ > 0 && platform::DeleteNamedMutex(mutex_) != 0) {
    ORV_MSGS_ERROR("orvKernelDeleteMutex() err.");
    return false;
  }
  mutex_ = 0;
  return true;
}

bool AccessTimeReporter::doUpdateAccessTime(const SelectRecord& record,
                                            const MsgsSession& session) {
  oyl::OylString report;
  if (!BuildAccessTimeRequest(record, session, report)) return false;
  if (report.empty()) return true;
  if (!AwaitEarlierSender()) {
    ORV_MSGS_ERROR("updateAccessTime Thread is Busy.");
    return true;
  }
  return StartSender(std::move(report));
}

void AccessTimeReporter::UpdateAccessTimeThreadFunc(void* sender) {
  Sender& self = *static_cast<Sender*>(sender);
  if (platform::LockNamedMutex(self.mutex) == 0) {
    SendChunks(self.client, self.report);
    if (platform::UnlockNamedMutex(self.mutex) < 0) {
      ORV_MSGS_ERROR("accessTimeMutexUnLock() failed.");
    }
  } else {
    ORV_MSGS_ERROR("accessTimeMutexLock() failed.");
  }
  self.report.Clear();
  // Must stay the last access to the sender: from here on the other thread may remove it.
  self.running = false;
}

// The pause is also taken after a sender that has ended, which keeps the reports apart.
bool AccessTimeReporter::AwaitEarlierSender() {
  // Without an earlier sender there is no pause at all. If one ends during the third pause, the
  // fourth round deletes it, pauses once more and leaves the loop after about 800 ms.
  for (int round = 1; sender_.has_value(); ++round) {
    if (!sender_->running) DeleteSender();
    oyl::Thread::Sleep(kRoundMs);
    if (round == kMaxRounds) return false;
  }
  return true;
}

bool AccessTimeReporter::StartSender(oyl::OylString report) {
  const int32_t thread = platform::CreateThread(kThreadName, UpdateAccessTimeThreadFunc,
                                                kThreadPriority, kThreadStackSize);
  if (thread < 0) {
    ORV_MSGS_ERROR("orvKernelCreateThread() failed. id=%d, name=%s", thread, kThreadName);
    return false;
  }
  // Taken before the move below, which gives the text to the sender.
  const size_t size = report.size();
  // The thread gets the address of this entry, so the entry must stay in place until
  // DeleteSender() has seen the thread end.
  Sender& sender = sender_.emplace(thread, mutex_, client_, std::move(report));
  if (const int32_t error = platform::StartThread(thread, &sender); error != 0) {
    ORV_MSGS_ERROR("orvKernelStartThread() failed(%d). id=%d, name=%s, size=%zu", error, thread,
                   kThreadName, size);
    DeleteSender();
    return false;
  }
  return true;
}

// Deleting a thread waits for its end.
void AccessTimeReporter::DeleteSender() {
  if (sender_) platform::DeleteThread(sender_->thread);
  sender_.reset();
}

}  // namespace orv::mail_manager
