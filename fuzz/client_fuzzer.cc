// The mail client, with its real link and store, facing a service that may answer anything. The
// input is the message that the service holds; read backwards, it also chooses the operations and
// what becomes of each answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mail_client/address_field.h"
#include "mail_client/calls/executor.h"
#include "mail_client/operations/part_readers.h"
#include "mail_client/query_params.h"
#include "oyl/memory/global_heap.h"
#include "support/database.h"
#include "support/faults.h"
#include "support/hostile_service.h"
#include "support/leak_check.h"
#include "support/message_info.h"
#include "support/repetition.h"
#include "support/require.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::fuzz {
namespace {

using namespace mail_client;
using enum CallId;

// Runs a complete mail client against a service whose message is the fuzz input, and checks the
// rules that must hold whatever it answers. The entry point sets up the lasting device and runtime
// once, then for each input a service and a Caller, which starts the client, opens an inbox and
// reads a message. Up to this many chosen actions follow, and the destructor terminates the
// client. Every operation goes through Call or Post; OnReply checks the replies and counts the
// final ones in a global that Call resets.
constexpr int kMaxActions = 6;
constexpr uint32_t kProcessId = 4711;
constexpr uint32_t kConnectionMode = 2;
constexpr int32_t kPageSize = 10;

// A signed-in user with an inbox of each kind, which no run changes.
struct StockedDevice {
  StockedDevice() {
    constexpr int kMessages = 2;
    device.SignIn();
    test::Database network(test::kMessagesDb);
    network.AddFolder(1, "INBOX");
    network.AddMessages(1, kMessages);
    test::Database cache(test::kCacheDb);
    // Both cached folders have the same name and differ only in their account, one with the POP
    // suffix and one without.
    const std::string account = std::string(kMailUser) + "@" + kMailHost;
    cache.AddFolder(1, "INBOX", account);
    cache.AddFolder(2, "INBOX", account + wire::kPopAccountSuffix);
  }

  test::TempDevice device;
};

// An argument that the call owns, as those of asynchronous operations must be.
void* Owned(const void* bytes, size_t size) {
  return std::memcpy(oyl::GlobalHeapAlloc(size), bytes, size);
}
// Copies the terminator too: "1" takes two bytes. It suits only texts without zero bytes inside,
// so UTF-16 names use the overload that takes a size.
void* Owned(const char* text) { return Owned(text, std::strlen(text) + 1); }

// The final replies to the running call.
int final_replies = 0;

// A sequence of 0 marks the final reply. The first check runs before the count is raised, so it
// fails for whatever reply comes after that one.
void OnReply(const MailReply* reply) {
  Require(final_replies == 0, "no reply follows the final one");
  if (reply->sequence == 0) ++final_replies;
  // The final replies of these calls carry data that must not be followed as text, so they are
  // left out. The test relies on the order of the ids in the enum.
  const bool is_count = reply->sequence == 0 && reply->callId >= kFetchNewMessages &&
                        reply->callId <= kFetchMessagesFromUid;
  if (is_count || reply->data == nullptr) return;
  const auto* data = static_cast<const char*>(reply->data);
  if (reply->callId == kGetMessagesInfo) {
    RequireSound(*static_cast<const MailMessageInfo*>(reply->data));
  } else {
    // Building the string reads every byte up to the stated length, so a length that is too large
    // shows up here under a memory checker.
    RequireReadable(std::string(data, reply->dataLength).c_str());
  }
}

// A client from its start to its end, and what a caller may do with it.
class Caller {
 public:
  // Leaves an inbox and a message requested before the first action, so that actions have handles
  // to work with. The members, the client among them, are initialised before these calls run.
  explicit Caller(FuzzedDataProvider& choices) : choices_(choices) {
    Post(kInitialize, &OnReply, kProcessId, kConnectionMode);
    Call(kSetCharset,
         choices.PickValueInArray({Encoding::kUtf8, Encoding::kUtf16, Encoding::kShiftJis}));
    OpenInbox();
    ReadMessage();
  }
  // Runs after whatever actions were chosen, including ones that failed or closed the session, and
  // termination must still succeed.
  ~Caller() { Require(Call(kTerminate) == kOk, "the client can always be stopped"); }

  // Calls one of the member functions through a pointer. After CloseSession the other actions keep
  // using the handle that the client still holds, so calls without an open session are tried too,
  // until OpenInbox starts a new one.
  void Act() {
    (this->*choices_.PickValueInArray(
                {&Caller::ReadMessage, &Caller::Synchronise, &Caller::ChangeFolders,
                 &Caller::ChangeMessage, &Caller::Search, &Caller::Send, &Caller::ManageAccounts,
                 &Caller::AskService, &Caller::CloseSession, &Caller::OpenInbox}))();
  }

 private:
  // Resets the reply count first, so OnReply judges each call by itself. The result may be an
  // error, which many callers here accept, since the service may answer anything.
  int32_t Call(CallId id, auto... arguments) {
    MailCallRecord record = {.callId = id, .args = {CallArgument(arguments)...}};
    final_replies = 0;
    return ExecuteMailCall(*client_, record);
  }

  void Post(CallId id, auto... arguments) {
    Call(id, arguments...);
    // The result of the call is ignored on purpose: a call that fails owes its one final reply
    // just the same, and it must have arrived by the time Call returns.
    Require(final_replies == 1, "an asynchronous call gets its final reply");
  }

  // Runs a reader of the open message whose last argument receives a text.
  void Read(CallId id, auto... arguments) {
    const char* text = nullptr;
    // The handle goes first and the address of the text last, with the reader's own arguments
    // between them. After a negative result the text is not looked at.
    if (Call(id, message(), arguments..., &text) >= 0) RequireReadable(text);
  }

  // Asked of the client at each use instead of being kept, because the actions change which
  // session and message are open.
  uint32_t session() const { return client_->session.handle; }
  uint32_t message() const { return client_->openMessageHandle; }
  int32_t AnyAccount() {
    return choices_.ConsumeIntegralInRange<int8_t>(kNetworkAccount, wire::kAccountSlots - 1);
  }

  // In the client encoding.
  const char* InboxName() const {
    return client_->encoding == Encoding::kUtf16 ? reinterpret_cast<const char*>(u"INBOX")
                                                 : "INBOX";
  }
  void* OwnedInboxName() const {
    const bool wide = client_->encoding == Encoding::kUtf16;
    // sizeof takes in the terminator: 12 bytes for the UTF-16 name and 6 for the other. A strlen
    // would stop inside the UTF-16 name, at the zero half of its first character.
    return Owned(InboxName(), wide ? sizeof(u"INBOX") : sizeof("INBOX"));
  }

  void OpenInbox() {
    // Must come first: the next line reads the handle of the session that this call starts.
    Post(kStartSession, AnyAccount());
    Post(kSelectFolder, session(), OwnedInboxName());
  }

  void CloseSession() { Post(kStopSession, session()); }

  void Synchronise() {
    // Goes up to twice a page, so both a part of one page and more than one page are asked for.
    const int32_t count = choices_.ConsumeIntegralInRange(1, 2 * wire::kMessagesPerPage);
    Post(kFetchNewMessages, session(), count, choices_.ConsumeBool());
    Post(kSyncMessages, session(), count, choices_.ConsumeBool());
    Post(kFetchMessagesFromUid, session(), count, Owned("1"), choices_.ConsumeBool());
  }

  void ChangeFolders() {
    Post(kSyncFolders, session());
    Post(choices_.PickValueInArray({kGetFolderStatus, kCreateFolder, kDeleteFolder, kSelectFolder}),
         session(), OwnedInboxName());
    // Two separate copies, because the call owns each of its arguments and one block cannot be
    // given away twice.
    Post(kRenameFolder, session(), OwnedInboxName(), OwnedInboxName());
    // Goes through Call and not Post, so no final reply is demanded and the name can be passed
    // without a copy on the heap.
    Call(kSetFolderLastUpdate, session(), InboxName());
  }

  void ChangeMessage() {
    Post(kSetMessageFlag, session(), Owned("1"), wire::kFlagSeen, true);
    Post(choices_.PickValueInArray({kMessageFolderOp21, kMessageFolderOp22}), session(), Owned("1"),
         OwnedInboxName());
    // Deletion comes last, so that the flag and folder calls are made while the message has not
    // yet been asked to go.
    Post(kDeleteMessage, session(), Owned("1"), choices_.ConsumeBool());
  }

  // The store is searched under the account's name, which came from the service.
  void Search() {
    Post(kGetFolderList, session(), nullptr, kPageSize, 0);
    Post(kGetMessagesInfo, session(), kPageSize, 0, nullptr, 0, nullptr, 0);
    Call(kGetMessageCount, session(), nullptr, 0);
  }

  void ReadMessage() {
    // The unary plus turns both literals into pointers. As arrays of 2 and 8 characters they would
    // have different types and could not share one list.
    Post(kGetMessage, session(), Owned(choices_.PickValueInArray({+"1", +"unknown"})));
    const char* address = nullptr;
    Read(kGetFrom, &address);
    Read(kGetReplyTo, &address);
    // Asks for the last address of the field. With a count of 0 the index becomes -1, which the
    // client has to turn down by itself.
    Read(kGetAddress, AddressField::kTo, Call(kGetAddressCount, message(), AddressField::kTo) - 1,
         &address);
    RequireReadable(address);
    Read(kGetSubject);
    Read(kGetHeaderField, "Date");
    if (choices_.ConsumeBool()) Call(kSelectContainer, message(), 0);
    Read(kGetText);

    // Between 0 and 255 elements, so the text often does not fit; the check below holds whether
    // the call succeeds or not.
    std::vector<char> buffer(choices_.ConsumeIntegral<uint8_t>());
    uint32_t size = 0;
    Call(kGetTextUcs2, message(), buffer.data(), buffer.size(), &size);
    Require(size <= buffer.size(), "a text stays within the caller's buffer");
    // The index is chosen without regard to the number of parts, so it may name the container, a
    // real part or one that does not exist.
    ReadPart(choices_.ConsumeIntegralInRange<int8_t>(kContainer, 3));
  }

  void ReadPart(int32_t index) {
    PartType type = {};
    Call(kGetPartCount, message());
    Call(kGetPartType, message(), index, &type);
    Read(kGetPartCharset, index);
    Read(kGetPartFileName, index);
    const char* data = nullptr;
    uint32_t size = 0;
    Call(kGetAttachedData, message(), index, &data, &size);
    // `size` stays 0 if the call sets nothing, and then `data` is not touched. Otherwise the copy
    // reads the full length.
    if (size != 0) RequireReadable(std::string(data, size).c_str());
    Call(kGetAttachmentName, message(), index, &data, &type);
    Call(choices_.PickValueInArray({kSavePart, kSaveAttachment}), message(), index, "ur0:saved");
  }

  void Send() {
    uint32_t handle = 0;
    Call(kCreateMessage, &handle);
    Call(kSetFrom, handle, test::kUserAddress, nullptr);
    Call(kAddRecipient, handle, AddressField::kTo, test::kUserAddress, nullptr);
    // Large ones go in several pieces, or as a file.
    const std::string attachment(size_t{1} << choices_.ConsumeIntegralInRange(0, 15), 'a');
    Call(kAddAttachmentData, handle, PartType::kPng, attachment.data(), attachment.size(),
         InboxName());
    Post(kSendMessage, handle, AnyAccount());
    // Uses the same message a second time, after it was sent, so both calls must leave the handle
    // and the attached bytes usable.
    Post(kStoreMessage, handle, session(), OwnedInboxName());
    // The message must not outlive its attachment.
    client_->ResetArena();
  }

  void ManageAccounts() {
    wire::AccountRecord record = {};
    Require(Call(kGetAccountCount) <= wire::kAccountSlots, "each account has a slot");
    // An empty slot ends the action here, because everything below works on the record that this
    // call fills in.
    if (Call(kGetAccountInfo, AnyAccount(), &record) != kOk) return;
    for (const wire::ServerSettings& server : {record.incoming, record.outgoing}) {
      for (const wire::ShortText& text : {server.host, server.user, server.password}) {
        Require(text.view().size() <= text.kMaxLength, "an account's texts end in their fields");
      }
    }
    // This call gets its own copy of the record on the heap, while the synchronous calls below
    // borrow the local one.
    Post(kQueryAccountSettings, 0, Owned(&record, sizeof(record)));
    Call(choices_.PickValueInArray({kAddAccount, kUpdateAccount}), &record);
    Call(choices_.PickValueInArray({kDeleteAccount, kSendAccountSlot}), AnyAccount());
  }

  void AskService() {
    std::array<uint32_t, 2> pair = {};
    Call(kGetServicePair, &pair);
    Call(choices_.PickValueInArray({kGetServiceValue, kServiceCommand8197}));
    Call(choices_.PickValueInArray({kSendSessionValue, kSessionCommand8225}), session(), 0);
    Post(kNotifyMessageId, Owned("<1@example.net>"), Owned(test::kUserAddress));
  }

  FuzzedDataProvider& choices_;
  // A new client for each input, so that no state passes from one input to the next.
  const std::unique_ptr<ClientState> client_ = std::make_unique<ClientState>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint32_t kDelayDivisor = 10'000;
  static const StockedDevice device;
  static const test::ScopedRuntime runtime({mail_manager::InitAccessTimeThreadTable});
  // Declared before the service and the client, and so destroyed after them: by then the client
  // has been terminated.
  const LeakCheck leak_check;
  FuzzedDataProvider choices(data, size);
  test::Faults faults;
  faults.ShortenDelays(kDelayDivisor);
  HostileService service(choices, ExpandRepetitions({reinterpret_cast<const char*>(data), size}));
  Caller caller(choices);
  // Numbers are taken from the end of the input. Once it is used up, the smallest value is given,
  // so an empty input runs no action but still starts the client, reads a message and stops.
  for (int actions = choices.ConsumeIntegralInRange(0, kMaxActions); actions > 0; --actions) {
    caller.Act();
  }
  return 0;
}

}  // namespace orv::fuzz
