#include "support/hostile_service.h"

#include <algorithm>
#include <span>
#include <utility>

#include "mail_client/wire/account_bodies.h"
#include "mail_client/wire/session_bodies.h"
#include "support/temp_device.h"

namespace orv::fuzz {
namespace {

using namespace mail_client::wire;

constexpr int kMaxAnswers = 150;
constexpr uint32_t kSession = 77;
constexpr uint32_t kMaxTotal = 8;
constexpr char kMessageFile[] = "temp/attach/mailwork/1.eml";
// The counts, lengths and flags of every answer lie within so many bytes of its start.
constexpr size_t kHeadSize = 24;
// A choice below this leaves the answer as it is, so that most of the text of a message does.
constexpr uint8_t kFirstDamagingChoice = 0xC0;

std::vector<std::byte> BytesOf(const auto& body) {
  const auto bytes = std::as_bytes(std::span(&body, 1));
  return {bytes.begin(), bytes.end()};
}

ReadAccountAnswer AccountIn(uint32_t slot) {
  ReadAccountAnswer answer = {};
  answer.record.slot = slot;
  answer.record.type = slot % 2 == 1 ? kAccountTypePop : kAccountTypePop + 1;
  answer.record.display_text1.AssignCut("Bob");
  answer.record.incoming.user.AssignCut(kMailUser);
  answer.record.incoming.host.AssignCut(kMailHost);
  return answer;
}

ListFoldersAnswer AnyFolders(FuzzedDataProvider& choices) {
  ListFoldersAnswer answer = {};
  answer.count = choices.ConsumeIntegralInRange<uint8_t>(0, answer.entries.size());
  for (FolderListEntry& entry : std::span(answer.entries).first(answer.count)) {
    entry.state = choices.PickValueInArray({FolderState::kNew, FolderState::kGone});
    entry.name.AssignCut("Drafts");
  }
  return answer;
}

ListMessagesAnswer AnyMessages(FuzzedDataProvider& choices) {
  constexpr uint8_t kMaxCount = 3;
  ListMessagesAnswer answer = {};
  answer.count = choices.ConsumeIntegralInRange<uint8_t>(1, kMaxCount);
  for (MessageListEntry& entry : std::span(answer.entries).first(answer.count)) {
    entry.marks = choices.PickValueInArray(
        {kMarkNew, kMarkFlagsChanged, kMarkGone, kMarkLocalOnly, kMarkDeleted, kMarkHeaderOnly});
    entry.uid.AssignCut("1");
  }
  return answer;
}

}  // namespace

HostileService::HostileService(FuzzedDataProvider& choices, std::string message)
    : choices_(choices),
      message_(std::move(message)),
      service_([this](const test::ServiceRequest& request) { return Answer(request); }) {}

std::optional<platform::IpcAnswer> HostileService::Answer(const test::ServiceRequest& request) {
  const Command command{request.command};
  // The reports come from a thread of their own, at no fixed point among the other requests.
  if (command == Command::kAccessTimeReport) return platform::IpcAnswer{kTextResultOk, {}};
  if (++answers_ > kMaxAnswers) return std::nullopt;
  platform::IpcAnswer answer = {IsTextCommand(command) ? kTextResultOk : kResultOk,
                                PlausibleBody(request)};
  while (choices_.ConsumeIntegral<uint8_t>() >= kFirstDamagingChoice) {
    if (!Damage(answer)) return std::nullopt;
  }
  return answer;
}

std::vector<std::byte> HostileService::PlausibleBody(const test::ServiceRequest& request) {
  switch (Command{request.command}) {
    case Command::kOpenSession: {
      OpenSessionAnswer answer = {0, kSession, {}};
      answer.jid.AssignCut(test::kUserAddress);
      return BytesOf(answer);
    }
    case Command::kListAccounts:
      return BytesOf(ListAccountsAnswer{0, {1, 1, 1, 1, 0}, {}});
    case Command::kReadAccount:
      return BytesOf(AccountIn(std::to_integer<uint32_t>(request.body.at(0))));
    case Command::kListFolders:
      return BytesOf(AnyFolders(choices_));
    case Command::kFolderStatus:
      return BytesOf(FolderStatusAnswer{0, choices_.ConsumeIntegralInRange(1U, kMaxTotal), 0, 0});
    case Command::kListMessages:
      return BytesOf(AnyMessages(choices_));
    case Command::kGetMessageState:
      return BytesOf(MessageStateAnswer{0, choices_.ConsumeIntegral<uint16_t>()});
    case Command::kFetchMessage:
      return BytesOf(NextPiece());
    default:
      return std::vector<std::byte>(kMaxBodySize);
  }
}

FetchMessageAnswer HostileService::NextPiece() {
  FetchMessageAnswer answer = {};
  if (unsent_.empty() && choices_.ConsumeBool()) {
    test::Device().Write(std::string("ur0/") + kMessageFile, message_);
    answer.is_file = 1;
    answer.text.AssignCut(std::string("ur0:") + kMessageFile);
    answer.length = answer.text.view().size();
    return answer;
  }
  if (unsent_.empty()) unsent_ = message_;
  answer.length = unsent_.copy(answer.text.bytes, answer.text.kMaxLength);
  unsent_.remove_prefix(answer.length);
  answer.more = unsent_.empty() ? 0 : 1;
  return answer;
}

// Answers false to hang up.
bool HostileService::Damage(platform::IpcAnswer& answer) {
  enum class Kind { kResult, kSize, kHeadByte, kFill, kHangUp, kMaxValue = kHangUp };
  std::vector<std::byte>& body = answer.body;
  const auto up_to = [&](size_t most) { return choices_.ConsumeIntegralInRange<size_t>(0, most); };
  const auto fill = [&](size_t start, size_t count) {
    body.resize(std::max(body.size(), start + count));
    std::fill_n(body.data() + start, count, std::byte{choices_.ConsumeIntegral<uint8_t>()});
  };
  switch (choices_.ConsumeEnum<Kind>()) {
    case Kind::kResult:
      answer.result = choices_.ConsumeBool() ? choices_.ConsumeIntegral<int8_t>()
                                             : choices_.ConsumeIntegral<int32_t>();
      return true;
    case Kind::kSize:
      body.resize(up_to(choices_.ConsumeBool() ? kHeadSize : kMaxBodySize));
      return true;
    case Kind::kHeadByte:
      fill(up_to(kHeadSize - 1), 1);
      return true;
    case Kind::kFill: {
      const size_t start = up_to(body.size());
      const size_t most = choices_.ConsumeBool() ? kMaxBodySize : 1;
      fill(start, up_to(std::min(most, kMaxBodySize - start)));
      return true;
    }
    case Kind::kHangUp:
      break;
  }
  return false;
}

}  // namespace orv::fuzz
