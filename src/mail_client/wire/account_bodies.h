// Reading and writing the account slots, and the service's settings. None of these needs a session.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mail_client/wire/account_record.h"
#include "mail_client/wire/commands.h"

namespace orv::mail_client::wire {

// A request that is one word, which is 0 unless a comment says what it holds.
template <Command kNumber, typename AnswerBody = PlainAnswer<>>
struct WordRequest {
  static constexpr Command kCommand = kNumber;
  using Answer = AnswerBody;
  uint32_t word;
};

struct ReadAccountAnswer {
  int32_t status;
  AccountRecord record;
};
static_assert(sizeof(ReadAccountAnswer) == 3124);

// The word is the slot.
using ReadAccountRequest = WordRequest<Command::kReadAccount, ReadAccountAnswer>;

// A record whose state is kAccountStateEmpty deletes the account of its slot.
struct WriteAccountRequest {
  static constexpr Command kCommand = Command::kWriteAccount;
  using Answer = PlainAnswer<>;
  AccountRecord record;
};
static_assert(sizeof(WriteAccountRequest) == 3120);

struct ListAccountsAnswer {
  int32_t status;
  std::array<uint8_t, kAccountSlots> in_use;
  std::byte unused[3];
};
static_assert(sizeof(ListAccountsAnswer) == 12);

using ListAccountsRequest = WordRequest<Command::kListAccounts, ListAccountsAnswer>;

struct AccountSettingsAnswer {
  int32_t status;
  uint32_t type;
  ShortText incoming_host;
  uint32_t incoming_port;
  uint32_t incoming_security;
  uint32_t incoming_authentication;
  ShortText outgoing_host;
  ShortText outgoing_user;
  ShortText outgoing_password;
  uint32_t outgoing_port;
  uint32_t outgoing_security;
  uint32_t outgoing_authentication;
  oyl::FixedText<512> display_text4;
  oyl::FixedText<512> display_text5;
};
static_assert(sizeof(AccountSettingsAnswer) == 2080 &&
              offsetof(AccountSettingsAnswer, outgoing_host) == 276 &&
              offsetof(AccountSettingsAnswer, display_text4) == 1056);

// Asks the service to complete the settings of an account.
struct QueryAccountSettingsRequest {
  static constexpr Command kCommand = Command::kQueryAccountSettings;
  using Answer = AccountSettingsAnswer;
  uint32_t sequence;
  uint32_t word;  // The caller's.
  ShortText incoming_user;
  ShortText incoming_password;
  uint32_t type;
  ShortText incoming_host;
  ShortText outgoing_user;
  ShortText outgoing_password;
  ShortText outgoing_host;
  uint32_t option;
};
static_assert(sizeof(QueryAccountSettingsRequest) == 1552 &&
              offsetof(QueryAccountSettingsRequest, type) == 520);

struct ServicePairAnswer {
  int32_t status;
  uint32_t unused;
  std::array<uint32_t, 2> pair;
};
static_assert(sizeof(ServicePairAnswer) == 16);

using GetServicePairRequest = WordRequest<Command::kGetServicePair, ServicePairAnswer>;

struct ServiceValueAnswer {
  int32_t status;
  uint32_t value;
};
static_assert(sizeof(ServiceValueAnswer) == 8);

using GetServiceValueRequest = WordRequest<Command::kGetServiceValue, ServiceValueAnswer>;

using ServiceCommand8197Request = WordRequest<Command::kServiceCommand8197>;
using SessionCommand8225Request = WordRequest<Command::kSessionCommand8225>;
// The word is the slot.
using SendAccountSlotRequest = WordRequest<Command::kSendAccountSlot>;
// The word is 1 for the setting of the network-messages account, 0 for that of the mail accounts.
using FetchIntervalChangedRequest = WordRequest<Command::kFetchIntervalChanged>;

struct SendSessionValueRequest {
  static constexpr Command kCommand = Command::kSendSessionValue;
  using Answer = PlainAnswer<>;
  uint32_t is_network_account;
  uint32_t value;
};
static_assert(sizeof(SendSessionValueRequest) == 8);

inline constexpr char kJidResource[] = "/tiq8";

// Has succeeded only when the answer's status is 0 or more.
struct NotifyMessageIdRequest {
  static constexpr Command kCommand = Command::kNotifyMessageId;
  using Answer = PlainAnswer<>;
  oyl::FixedText<128> identifier;  // Without angle brackets.
  oyl::FixedText<65> jid;          // With kJidResource.
};
static_assert(sizeof(NotifyMessageIdRequest) == 193);

}  // namespace orv::mail_client::wire
