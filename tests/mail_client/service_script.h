// The service's side of the client's tests. Bodies are read and written by their offsets, so that
// the tests hold the wire types to the protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_service.h"

namespace orv::mail_client {

// A zero-filled body or record.
class Body {
 public:
  explicit Body(size_t size = 0) : bytes_(size, '\0') {}
  explicit Body(std::string_view bytes) : bytes_(bytes) {}

  Body& Word(size_t offset, uint32_t word);
  Body& Text(size_t offset, std::string_view text);

  uint32_t WordAt(size_t offset) const;
  std::string TextAt(size_t offset) const { return bytes_.c_str() + offset; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

struct Request {
  uint32_t command;
  Body body;
};

using Commands = std::vector<uint32_t>;

// Answers each command from its own queue. When that is empty the answer is a success, all zero.
class ServiceScript {
 public:
  void Answer(uint32_t command, const Body& body, int32_t result = 0);
  void Fail(uint32_t command, int32_t result = -1) { Answer(command, Body(), result); }
  // The service closes the connection in place of an answer.
  void HangUp(uint32_t command);

  // The commands since the last call, without the store's access-time reports.
  Commands TakeCommands();
  // Of those, the `n`th body of `command`, counted from 0.
  const Body& Sent(uint32_t command, size_t n = 0) const;

 private:
  std::optional<platform::IpcAnswer> Next(const test::ServiceRequest& request);

  std::mutex mutex_;
  std::map<uint32_t, std::deque<std::optional<platform::IpcAnswer>>> answers_;
  std::vector<Request> taken_;
  test::ScriptedService service_{[this](const auto& request) { return Next(request); }};
};

inline constexpr int32_t kServiceBusy = static_cast<int32_t>(0x80686201);

}  // namespace orv::mail_client
