#pragma once

#include <cstdint>

#include "mail_client/call_id.h"

namespace orv::mail_client {

// One answer to an asynchronous call. An operation that lists items sends a reply for each and then
// a final one; every other operation sends only the final one. The reply and all that it points to
// are valid only while the callback runs.
struct MailReply {
  uint32_t requestId = 0;
  CallId callId = CallId::kInitialize;
  int32_t result = 0;     // A code of results.h.
  uint32_t sequence = 0;  // Counts the items; 0 in the final reply.
  uint32_t value = 0;     // The new handle, from kStartSession and kGetMessage.
  const void* data = nullptr;
  uint32_t dataLength = 0;

  // The final reply of a fetch or a sync carries this number in place of a pointer.
  uint32_t RemainingCount() const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
  }
};

// Runs on "MailApiThread", and so must make no synchronous call and must not stop the client.
using ReplyCallback = void (*)(const MailReply* reply);

}  // namespace orv::mail_client
