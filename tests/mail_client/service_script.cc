/*
 * Plays the service from a script. Tests queue answers by command, and Next hands them out in
 * order as requests arrive, under the mutex that guards the queues. TakeCommands then moves the
 * recorded requests into taken_, which Sent searches, so Sent finds nothing before that call, and
 * its references last only until the next one.
 */
#include "service_script.h"

#include <cstring>
#include <span>
#include <stdexcept>

namespace orv::mail_client {

Body& Body::Word(size_t offset, uint32_t word) {
  return Text(offset, {reinterpret_cast<const char*>(&word), sizeof(word)});
}

Body& Body::Text(size_t offset, std::string_view text) {
  // Without this check, replace would lengthen the body past its fixed wire size.
  if (offset + text.size() > bytes_.size()) throw std::out_of_range("beyond the body");
  bytes_.replace(offset, text.size(), text);
  return *this;
}

uint32_t Body::WordAt(size_t offset) const {
  uint32_t word = 0;
  // Checking the word's last byte covers all four: in a 16-byte body offset 12 passes and 13
  // throws.
  std::memcpy(&word, &bytes_.at(offset + 3) - 3, sizeof(word));
  return word;
}

void ServiceScript::Answer(uint32_t command, const Body& body, int32_t result) {
  const auto bytes = std::as_bytes(std::span(body.bytes()));
  const std::lock_guard lock(mutex_);
  answers_[command].push_back(platform::IpcAnswer{result, {bytes.begin(), bytes.end()}});
}

void ServiceScript::HangUp(uint32_t command) {
  const std::lock_guard lock(mutex_);
  answers_[command].emplace_back();
}

Commands ServiceScript::TakeCommands() {
  constexpr uint32_t kAccessTimeReport = 0x1012;
  Commands commands;
  taken_.clear();
  for (const test::ServiceRequest& request : service_.TakeRequests()) {
    if (request.command == kAccessTimeReport) continue;
    commands.push_back(request.command);
    const auto* bytes = reinterpret_cast<const char*>(request.body.data());
    taken_.push_back({request.command, Body(std::string_view(bytes, request.body.size()))});
  }
  return commands;
}

const Body& ServiceScript::Sent(uint32_t command, size_t n) const {
  for (const Request& request : taken_) {
    // n counts down on matching commands only, because && skips the decrement for others.
    if (request.command == command && n-- == 0) return request.body;
  }
  throw std::out_of_range("no such request of command " + std::to_string(command));
}

std::optional<platform::IpcAnswer> ServiceScript::Next(const test::ServiceRequest& request) {
  const std::lock_guard lock(mutex_);
  auto& queue = answers_[request.command];
  if (queue.empty()) {
    // Unscripted commands from 4096 to 8191 succeed with 1 instead of 0.
    const bool is_text = request.command >= 4096 && request.command < 8192;
    return platform::IpcAnswer{is_text ? 1 : 0, std::vector<std::byte>(3840)};
  }
  // May be empty, which is how HangUp reaches the connection.
  std::optional<platform::IpcAnswer> answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

}  // namespace orv::mail_client
