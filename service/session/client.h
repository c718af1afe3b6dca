#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/session/session.h"
#include "service/session/transfers.h"

namespace orv::service {

// A message that is being handed over for delivery.
struct Sending {
  uint32_t handle = 0;
  std::string sender;
  std::vector<std::string> recipients;
  Upload upload;
};

// A text command that waits to be executed.
struct TextCommand {
  std::string header;
  std::string body;
};

// An access-time report of which chunks are still to come.
struct PartialReport {
  std::string text;
  int64_t missing_chunks = 0;
};

// All that the service remembers of one connection.
struct Client {
  // Commits the batch under way and gives the account up, also when that fails.
  void EndSession() {
    if (const std::unique_ptr<Session> ended = std::move(session)) ended->Commit();
  }

  std::unique_ptr<Session> session;
  std::optional<Sending> sending;
  Handover handover;
  Upload upload;
  TextCommand text_command;
  PartialReport report;
};

}  // namespace orv::service
