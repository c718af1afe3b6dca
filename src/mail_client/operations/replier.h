// How an asynchronous operation answers: it sends its items through a Replier, and returns the
// final reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mail_client/mail_reply.h"
#include "mail_client/results.h"

namespace orv::mail_client {

// What `data` points to outlives the operation.
struct FinalReply {
  FinalReply(int32_t code) : result(code) {}  // NOLINT(google-explicit-constructor)

  FinalReply& WithValue(uint32_t word) {
    value = word;
    return *this;
  }
  FinalReply& WithData(const void* bytes, size_t size) {
    data = bytes;
    dataLength = static_cast<uint32_t>(size);
    return *this;
  }
  FinalReply& WithText(std::string_view text) { return WithData(text.data(), text.size()); }

  int32_t result;
  uint32_t value = 0;
  const void* data = nullptr;
  uint32_t dataLength = 0;
};

// The replies to one call. Without a callback they go nowhere.
class Replier {
 public:
  Replier(ReplyCallback callback, uint32_t request_id, CallId call_id)
      : callback_(callback), request_id_(request_id), call_id_(call_id) {}

  void SendTo(ReplyCallback callback) { callback_ = callback; }
  void AnswerAs(CallId call_id) { call_id_ = call_id; }
  // The next item is number `sequence` + 1.
  void CountFrom(uint32_t sequence) { sequence_ = sequence; }

  void SendItem(const void* data, size_t size) {
    Send(++sequence_, FinalReply(kOk).WithData(data, size));
  }
  void SendText(std::string_view text) { SendItem(text.data(), text.size()); }
  void Finish(const FinalReply& reply) const { Send(0, reply); }

 private:
  void Send(uint32_t sequence, const FinalReply& content) const {
    const MailReply reply = {request_id_,   call_id_,     content.result,    sequence,
                             content.value, content.data, content.dataLength};
    if (callback_ != nullptr) callback_(&reply);
  }

  ReplyCallback callback_;
  const uint32_t request_id_;
  CallId call_id_;
  uint32_t sequence_ = 0;
};

}  // namespace orv::mail_client
