#include "mail_client/calls/mail_api_client.h"

#include "mail_client/calls/executor.h"
#include "oyl/memory/unique_ptr.h"

namespace orv::mail_client {
namespace {

constexpr int32_t kPriority = 0x100000FB;
constexpr uint32_t kStackSize = 0x10000;
constexpr int32_t kIdleWaitMs = 5000;

// Hands a record back to its waiting caller, or deletes it.
void Retire(MailCallRecord& record) {
  if (record.syncCond == nullptr) {
    oyl::HeapDeleter()(&record);
    return;
  }
  const oyl::ScopedLock lock(*record.syncMutex);
  record.finished = true;
  record.syncCond->Notify();
}

void RunQueuedMailCall(void* queued) {
  auto& record = *static_cast<MailCallRecord*>(queued);
  record.result = ExecuteMailCall(*record.state, record);
  Retire(record);
}

void DropQueuedMailCall(void* queued) {
  auto& record = *static_cast<MailCallRecord*>(queued);
  FreeCopiedArguments(record);
  Retire(record);
}

}  // namespace

MailApiClient::MailApiClient(ClientState& state)
    : Thread(kPriority, kStackSize, "MailApiThread"), state_(state) {}

void MailApiClient::Stop() {
  RequestStop();
  callQueue_.DiscardAll(DropQueuedMailCall);
  {
    const oyl::ScopedLock lock(enqueueLock_);
    enqueueCond_.Notify();
  }
  Join();
}

RequestId MailApiClient::TakeRequestId() {
  const oyl::ScopedLock lock(requestIdLock_);
  nextRequestId_ = RequestIdAfter(nextRequestId_);
  return nextRequestId_;
}

RequestId MailApiClient::Post(MailCallRecord& record) {
  const RequestId id = TakeRequestId();
  record.requestId = id;
  record.state = &state_;
  const oyl::ScopedLock lock(enqueueLock_);
  if (!callQueue_.Post("", RunQueuedMailCall, &record)) return kRequestNotIssued;
  enqueueCond_.Notify();
  return id;
}

int32_t MailApiClient::Run() {
  while (!IsStopRequested()) {
    callQueue_.RunAll();
    const oyl::ScopedLock lock(enqueueLock_);
    if (callQueue_.Count() == 0 && !IsStopRequested()) enqueueCond_.Wait(kIdleWaitMs);
  }
  return 1;
}

}  // namespace orv::mail_client
