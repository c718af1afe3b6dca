#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mail_client/link/received.h"
#include "mail_client/results.h"
#include "mail_client/wire/commands.h"
#include "oyl/memory/unique_ptr.h"
#include "platform/ipc_client.h"

namespace orv::mail_client {

// The code of results.h for a result word of the service.
int32_t MapServiceResult(wire::Command command, int32_t result);

// For the operations that do not pass the service's result on.
constexpr int32_t OkOrFailed(int32_t result) { return result == kOk ? kOk : kErrFailed; }

// The connection to the resident mail service. One thread at a time uses the link; the store's
// access-time reports share the connection, and an exchange keeps them off it.
class ResidentLink {
 public:
  // Keeps a connection that exists. A failure leaves none.
  [[nodiscard]] int32_t MailResidentConnect(uint32_t connection_mode);
  // Keeps a connection that the platform reports as still in use.
  void Disconnect();
  // Null without a connection.
  platform::IpcClient* client() const { return client_.get(); }

  // One exchange, which waits for as long as the service lives. Answers the service's mapped
  // result, or kErrFailed when the exchange itself fails. `answer_size` receives the bytes that
  // came.
  [[nodiscard]] int32_t MailResidentRequest(wire::Command command, std::span<const std::byte> body,
                                            std::span<std::byte> answer, size_t& answer_size);

  template <typename Request, typename Answer>
  [[nodiscard]] int32_t Send(const Request& request, Received<Answer>& answer) {
    answer = {};
    return MailResidentRequest(Request::kCommand, std::as_bytes(std::span(&request, 1)),
                               std::as_writable_bytes(std::span(&answer.body, 1)), answer.size);
  }
  template <typename Request>
  [[nodiscard]] int32_t Send(const Request& request) {
    Received<typename Request::Answer> ignored;
    return Send(request, ignored);
  }

  // Sends `text` with its terminator, or no body for a null one.
  [[nodiscard]] int32_t SendText(wire::Command command, const char* text);

  // Counts on from one connection to the next.
  uint32_t NextSequence() { return ++sequence_; }

 private:
  oyl::UniquePtr<platform::IpcClient> client_;
  uint32_t sequence_ = 0;
};

}  // namespace orv::mail_client
