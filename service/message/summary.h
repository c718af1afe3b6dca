// What a database row says about a message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/profile.h"

namespace orv::service {

struct AddressColumns {
  std::string encoded;
  std::string decoded;
};

// What only a network message has.
struct NetworkColumns {
  int64_t kind = 0;
  std::string title_id;
  std::string communication_id;
  std::string title_name;
  std::string expiry_date;
  std::string envelope;
  // The messages among the same people are a group.
  std::string group_id;
  std::string group_members;
};

// Every text is cut so short that a whole page of rows fits the client's memory.
struct Summary {
  std::string date;
  std::string arrival;
  std::string subject;
  std::string preview;
  AddressColumns from;
  AddressColumns to;
  AddressColumns cc;
  bool has_attachment = false;
  int64_t size = 0;
  NetworkColumns network;
};

// Takes any bytes. `user` is the owner of the network-messages account, and empty for a mail
// account.
Summary Summarize(std::string_view message, const std::optional<platform::Profile>& user);

// A moment as the databases hold it; empty for one that the calendar does not have.
std::string DateColumn(platform::Tick tick);

// "online_id@domain".
std::string AddressOf(const platform::Profile& user);

}  // namespace orv::service
