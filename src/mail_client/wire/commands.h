// The protocol between the client and the resident mail service: command numbers, result words and
// what all bodies share. The folder is header-only, so that the service can use it on its own.
//
// A body is a little-endian record without padding, zero-filled before it is written. Each request
// type names its command and its answer type, whose size is the client's answer capacity. An answer
// may be shorter than its type as long as it holds every field that is in use.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "mail_manager/access_time/report_method.h"
#include "oyl/text/fixed_text.h"
#include "platform/error.h"

namespace orv::mail_client::wire {

static_assert(std::endian::native == std::endian::little);

inline constexpr char kServiceName[] = "OrvMailResident";

// The size of the largest request or answer.
inline constexpr size_t kMaxBodySize = 3840;

enum class Command : uint32_t {
  kOpenSession = 1,
  kKeepAlive = 2,
  kRefresh = 4,
  kSelectFolder = 5,
  kListMessages = 6,
  kFetchMessage = 7,
  kFetchHeader = 11,
  kGetMessageState = 12,
  kSetFlags = 13,
  kExpunge = 14,
  kListFolders = 16,
  kCreateFolder = 17,
  kRenameFolder = 18,
  kDeleteFolder = 19,
  kStoreMessage = 20,
  kCopyMessage = 21,
  kMoveMessage = 22,
  kFolderStatus = 25,
  kCloseFolder = 26,
  kCloseSession = 27,
  kBeginSending = 129,
  kSetSender = 130,
  kAddRecipient = 131,
  kSendData = 132,
  kEndSending = 133,
  kQueryAccountSettings = 135,
  kCommit = 255,

  kTextHeader = 4098,
  kTextExecute = 4099,
  kTextBody = 4109,
  kAccessTimeReport = mail_manager::kAccessTimeMethod,  // Sent by the local message store.

  kReadAccount = 8192,
  kWriteAccount = 8193,
  kListAccounts = 8194,
  kGetServicePair = 8196,
  kServiceCommand8197 = 8197,
  kGetServiceValue = 8200,
  kSendAccountSlot = 8201,
  kFetchIntervalChanged = 8202,
  kSendSessionValue = 8209,
  kSessionCommand8225 = 8225,
  kNotifyMessageId = 8226,
};

// Text commands go to the service's store, and have results of their own.
constexpr bool IsTextCommand(Command command) {
  constexpr Command kFirstTextCommand{4096};
  return command >= kFirstTextCommand && command < Command::kReadAccount;
}

// The result words of text commands.
inline constexpr int32_t kTextResultFailed = 0;
inline constexpr int32_t kTextResultOk = 1;

// The result words of all other commands. The client takes a word without a name for a failure.
inline constexpr int32_t kResultOk = 0;
// From kOpenSession: the session is open, but the server cannot be reached. kCloseFolder may answer
// it too; from other commands the client passes it on in place of their outcome.
inline constexpr int32_t kResultCacheOnly = 1;
// The words above kResultCacheOnly, up to this one, also mean success.
inline constexpr int32_t kResultLastOk = 4;
inline constexpr int32_t kResultFailed = -1;
inline constexpr int32_t kResultRejected = -15;
// The server's own errors count down from the first to the last.
inline constexpr int32_t kResultFirstServerError = -17;
inline constexpr int32_t kResultLastServerError = -32;
// Another process holds the account.
inline constexpr int32_t kResultBusy = platform::ErrorCode(0x80686201);
// The client passes these on, each as a code of its own.
inline constexpr int32_t kResultServiceError2 = platform::ErrorCode(0x80686202);
inline constexpr int32_t kResultServiceError3 = platform::ErrorCode(0x80686203);
inline constexpr int32_t kResultServiceError5 = platform::ErrorCode(0x80686205);
inline constexpr int32_t kResultServiceError6 = platform::ErrorCode(0x80686206);

// How most requests begin.
struct SessionHeader {
  uint32_t sequence;  // Counts the client's requests from 1. The pieces of one message share one.
  uint32_t session;
};
static_assert(sizeof(SessionHeader) == 8);

// An answer of which only the result word matters. `status` opens every answer; the client does not
// examine it, except after kNotifyMessageId.
template <size_t kSize = 4>
struct PlainAnswer {
  int32_t status;
  std::byte unused[kSize - sizeof(int32_t)];
};
template <>
struct PlainAnswer<4> {
  int32_t status;
};

// A request that is nothing but its header.
template <Command kNumber>
struct HeaderRequest {
  static constexpr Command kCommand = kNumber;
  using Answer = PlainAnswer<>;
  SessionHeader header;
};

using UidText = oyl::FixedText<72>;
using FolderText = oyl::FixedText<512>;  // UTF-8.
using ShortText = oyl::FixedText<256>;

// The folder in which client and service hand each other files, as the service names it.
inline constexpr char kSharedFolder[] = "ur0:temp/attach";
// The client's work folder in it.
inline constexpr char kWorkFolder[] = "ur0:temp/attach/mailwork";

}  // namespace orv::mail_client::wire
