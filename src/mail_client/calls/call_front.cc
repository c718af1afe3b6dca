/*
 * Passes mail calls to a client that may be started and stopped from other threads. Post() and
 * Call() both go through Submit(), which holds client_lock_ while it posts, so that Stop() cannot
 * take the client away in between. Post() gives the record up once it is issued, whereas Call()
 * keeps it and sleeps until it is marked finished. Where both locks are held, stop_lock_ is taken
 * first.
 */
#include "mail_client/calls/call_front.h"

#include <tuple>
#include <utility>

#include "mail_client/calls/executor.h"
#include "mail_client/operations/lifecycle.h"

namespace orv::mail_client {

CallFront::~CallFront() {
  if (client_) Stop();
}

RequestId CallFront::MailApiClientStart(oyl::UniquePtr<MailCallRecord> first) {
  const oyl::ScopedLock lock(client_lock_);
  if (!first || client_ || stopping_) return kRequestNotIssued;
  auto client = oyl::MakeUnique<MailApiClient>(state_);
  if (!client || client->Start() != 0) return kRequestNotIssued;
  const RequestId id = client->Post(*first);
  if (id == kRequestNotIssued) {
    client->Stop();
    return id;
  }
  // The issued record now belongs to the client, so it must not be freed here as well.
  std::ignore = first.release();
  client_ = std::move(client);
  return id;
}

void CallFront::Stop() {
  const oyl::ScopedLock stop_lock(stop_lock_);
  oyl::UniquePtr<MailApiClient> client;
  {
    const oyl::ScopedLock lock(client_lock_);
    client = std::move(client_);
    // Keeps a new client from starting on state_ until ExecTerminate() below is done with it.
    stopping_ = true;
  }
  // Without the lock, which the reply callback needs for a call of its own.
  if (client) client->Stop();
  client.reset();
  ExecTerminate(state_);
  const oyl::ScopedLock lock(client_lock_);
  stopping_ = false;
}

RequestId CallFront::Submit(MailCallRecord* record) {
  const oyl::ScopedLock lock(client_lock_);
  if (!client_) return kRequestNoClient;
  return record == nullptr ? kRequestNotIssued : client_->Post(*record);
}

RequestId CallFront::Post(oyl::UniquePtr<MailCallRecord> record) {
  const RequestId id = Submit(record.get());
  if (IsIssued(id)) {
    std::ignore = record.release();
  } else if (record) {
    FreeCopiedArguments(*record);
  }
  return id;
}

int32_t CallFront::Call(oyl::UniquePtr<MailCallRecord> record, const Failures& failures) {
  oyl::Mutex mutex("mutex_MailAPISyncCall");
  oyl::Cond cond("cond_MailAPISyncCall", mutex);
  if (record) {
    // Set before posting, so that a call which finishes without being run answers this value.
    record->result = failures.dropped;
    record->syncMutex = &mutex;
    record->syncCond = &cond;
  }
  const RequestId id = Submit(record.get());
  if (id == kRequestNoClient) return failures.no_client;
  if (id == kRequestNotIssued) return failures.no_memory;

  // The record, the mutex and the condition all live in this frame, so it must not return before
  // the call is finished. The loop covers wake-ups that come without a result.
  const oyl::ScopedLock lock(mutex);
  while (!record->finished) cond.Wait();
  return record->result;
}

}  // namespace orv::mail_client
