// A command is a function of its typed request, which answers its typed body or throws Failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "service/session/service_state.h"
#include "service/wire.h"

namespace orv::service {

// One request that is being answered.
struct Exchange {
  // Throws unless the header names this client's own session.
  Session& session(const wire::SessionHeader& header) const {
    if (!client.session || client.session->handle() != header.session) {
      throw Failure("the session is not the client's");
    }
    return *client.session;
  }

  ServiceState& service;
  platform::IpcPeerId peer;
  Client& client;
  int32_t result;  // Success, unless the command has something else to say.
};

struct Route {
  wire::Command command;
  std::optional<size_t> request_size;  // Empty for a text.
  std::vector<std::byte> (*run)(Exchange& exchange, std::span<const std::byte> body);
};

template <typename Result, typename Request>
Request RequestTypeOf(Result (*)(Exchange&, const Request&));

// `kHandler` answers the request's Answer type, or nothing when the result word says it all.
template <auto kHandler>
constexpr Route RouteTo() {
  using Request = decltype(RequestTypeOf(kHandler));
  return {Request::kCommand, sizeof(Request),
          [](Exchange& exchange, std::span<const std::byte> body) {
            Request request;
            std::memcpy(&request, body.data(), sizeof request);
            typename Request::Answer answer{};
            if constexpr (std::is_void_v<decltype(kHandler(exchange, request))>) {
              kHandler(exchange, request);
            } else {
              answer = kHandler(exchange, request);
            }
            const auto bytes = std::as_bytes(std::span(&answer, 1));
            return std::vector<std::byte>(bytes.begin(), bytes.end());
          }};
}

// For a command whose body is empty or one terminated text, and whose answer has no body.
template <void (*kHandler)(Exchange&, std::string_view)>
constexpr Route TextRouteTo(wire::Command command) {
  return {command, std::nullopt, [](Exchange& exchange, std::span<const std::byte> body) {
            const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
            if (!text.empty() && text.find('\0') != text.size() - 1) {
              throw Failure("the text does not end at its terminator");
            }
            kHandler(exchange, text.substr(0, text.find('\0')));
            return std::vector<std::byte>();
          }};
}

// The commands, by the file that has them.
std::span<const Route> SessionRoutes();
std::span<const Route> FolderRoutes();
std::span<const Route> MessageRoutes();
std::span<const Route> SendingRoutes();
std::span<const Route> AccountRoutes();
std::span<const Route> TextRoutes();

}  // namespace orv::service
