#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail_client/wire/message_bodies.h"
#include "support/scripted_service.h"

namespace orv::fuzz {

// The mail account in each of the service's slots. Those in the odd slots use POP.
inline constexpr char kMailUser[] = "bob";
inline constexpr char kMailHost[] = "mail.example";

// A service whose every answer starts out plausible, so that the client goes far, and is then
// damaged at will: any result, any bytes, any size, or none at all. After a bounded number of
// answers it hangs up, which ends every loop of the client's.
class HostileService {
 public:
  // Takes from `choices` only while the client waits for an answer. Every fetch gives `message`.
  HostileService(FuzzedDataProvider& choices, std::string message);

 private:
  std::optional<platform::IpcAnswer> Answer(const test::ServiceRequest& request);
  std::vector<std::byte> PlausibleBody(const test::ServiceRequest& request);
  mail_client::wire::FetchMessageAnswer NextPiece();
  bool Damage(platform::IpcAnswer& answer);

  FuzzedDataProvider& choices_;
  const std::string message_;
  std::string_view unsent_;
  int answers_ = 0;
  test::ScriptedService service_;
};

}  // namespace orv::fuzz
