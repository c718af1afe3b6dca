/*
 * Runs a recorded mail call by looking its id up in a table of operations. ExecuteMailCall() finds
 * the row, whose Run() instance unpacks the record's arguments into the types that the operation
 * declares, and afterwards frees the arguments that the record owns. The outcome takes one of two
 * ways: a synchronous operation's result is returned, while an asynchronous one's FinalReply goes
 * to a Replier and 0 is returned. The same table tells FreeCopiedArguments() what to free for a
 * call that never ran.
 */
#include "mail_client/calls/executor.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "mail_client/operations/accounts.h"
#include "mail_client/operations/composing.h"
#include "mail_client/operations/fetch_interval.h"
#include "mail_client/operations/folder_queries.h"
#include "mail_client/operations/folders.h"
#include "mail_client/operations/group_queries.h"
#include "mail_client/operations/header_readers.h"
#include "mail_client/operations/lifecycle.h"
#include "mail_client/operations/message_commands.h"
#include "mail_client/operations/message_queries.h"
#include "mail_client/operations/opening.h"
#include "mail_client/operations/part_readers.h"
#include "mail_client/operations/sending.h"
#include "mail_client/operations/service_commands.h"
#include "mail_client/operations/sessions.h"
#include "mail_client/operations/synchronising.h"
#include "oyl/memory/global_heap.h"

namespace orv::mail_client {
namespace {

// Calls `operation(context..., the record's arguments as Parameters...)`.
template <typename... Parameters, typename Function, typename... Context>
auto Unpack(Function operation, const MailCallRecord& record, Context&... context) {
  // The index sequence pairs each parameter with the argument at the same position. With int32_t
  // and const char* as Parameters, the operation gets args[0] as int32_t and args[1] as const
  // char*. The types come from the operation's signature alone, so a change there has to be
  // matched where the record is filled.
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return operation(context..., std::get<kIndex>(record.args).template As<Parameters>()...);
  }
  (std::index_sequence_for<Parameters...>());
}

// For operations that take no Replier. The unnamed parameter is there so that Run() can call both
// overloads in the same way.
template <typename Result, typename... Parameters>
Result Call(Result (*operation)(ClientState&, Parameters...), ClientState& client, Replier&,
            const MailCallRecord& record) {
  return Unpack<Parameters...>(operation, record, client);
}

// For operations that answer through the Replier. The overload above could match these too, with
// Replier& as its first parameter, but this one is more specialised and is therefore chosen. That
// matters, because the other would look for the Replier among the record's arguments.
template <typename... Parameters>
FinalReply Call(FinalReply (*operation)(ClientState&, Replier&, Parameters...), ClientState& client,
                Replier& replier, const MailCallRecord& record) {
  return Unpack<Parameters...>(operation, record, client, replier);
}

// An operation is asynchronous when it returns a FinalReply.
template <auto kOperation>
int32_t Run(ClientState& client, const MailCallRecord& record) {
  Replier replier(client.callback, record.requestId, record.callId);
  const auto outcome = Call(kOperation, client, replier, record);
  // `outcome` is declared const, so decltype gives a const type; compared with plain FinalReply,
  // the test would never hold.
  if constexpr (std::is_same_v<decltype(outcome), const FinalReply>) {
    replier.Finish(outcome);
    // The operation's own outcome has gone to the Replier, so this 0 says nothing about success.
    return 0;
  } else {
    // The result becomes an int32_t here, so a synchronous operation must return something that
    // converts to one.
    return outcome;
  }
}

// One row of the table: a call id, the Run() instance for its operation and the ownership of its
// arguments.
struct Operation {
  CallId id;
  int32_t (*run)(ClientState& client, const MailCallRecord& record);
  // Positions count from the record's first argument, not from the operation's context parameters.
  // With 32 bits, an owned argument must be among the first 32.
  uint32_t copies = 0;  // Bit n: the record owns argument n.
};

// Copies(1, 2) is 2 | 4 = 6. It needs at least one index, since a fold over | has no value for an
// empty list; rows that own nothing leave the mask at its default of 0.
constexpr uint32_t Copies(auto... index) { return ((1U << index) | ...); }

// A row stands at the position of its id's number, so a new call goes where its id falls, not
// simply at the end. The mask must agree with what the caller of the operation really copied: a
// missing bit leaks a copy, and a surplus one frees memory that the record does not own.
constexpr Operation kOperations[] = {
    {CallId::kInitialize, Run<ExecInitialize>},
    {CallId::kTerminate, Run<ExecTerminate>},
    {CallId::kCancel, Run<ExecCancel>},
    {CallId::kSetCharset, Run<ExecSetCharset>},
    {CallId::kGetCharset, Run<ExecGetCharset>},
    {CallId::kStartSession, Run<ExecStartSession>},
    {CallId::kStopSession, Run<ExecStopSession>},
    {CallId::kCreateFolder, Run<ExecCreateFolder>, Copies(1)},
    {CallId::kRenameFolder, Run<ExecRenameFolder>, Copies(1, 2)},
    {CallId::kDeleteFolder, Run<ExecDeleteFolder>, Copies(1)},
    {CallId::kGetFolderList, Run<ExecGetFolderList>, Copies(1)},
    {CallId::kSelectFolder, Run<ExecSelectFolder>, Copies(1)},
    {CallId::kFolderExists, Run<ExecFolderExists>},
    {CallId::kSyncFolders, Run<ExecSyncFolders>},
    {CallId::kGetFolderStatus, Run<ExecGetFolderStatus>, Copies(1)},
    {CallId::kFetchNewMessages, Run<ExecFetchNewMessages>},
    {CallId::kSyncMessages, Run<ExecSyncMessages>},
    {CallId::kFetchMessagesFromUid, Run<ExecFetchMessagesFromUid>, Copies(2)},
    {CallId::kGetMessagesInfo, Run<ExecGetMessagesInfo>, Copies(3, 5)},
    {CallId::kGetMessagesInfoEx, Run<ExecGetMessagesInfoEx>, Copies(2, 5, 7)},
    {CallId::kGetMessageCount, Run<ExecGetMessageCount>},
    {CallId::kGetMessageCountEx, Run<ExecGetMessageCountEx>},
    {CallId::kGetMessageInfo, Run<ExecGetMessageInfo>},
    {CallId::kMessageExists, Run<ExecMessageExists>},
    {CallId::kGetGroupList, Run<ExecGetGroupList>},
    {CallId::kGetGroupListEx, Run<ExecGetGroupListEx>, Copies(2)},
    {CallId::kGetGroupMessagesInfo, Run<ExecGetGroupMessagesInfo>, Copies(4, 6)},
    {CallId::kGetGroupMessagesInfoEx, Run<ExecGetGroupMessagesInfoEx>, Copies(3, 6, 8)},
    {CallId::kGetMessageGroupId, Run<ExecGetMessageGroupId>},
    {CallId::kGetGroupIdByMembers, Run<ExecGetGroupIdByMembers>},
    {CallId::kGetMessage, Run<ExecGetMessage>, Copies(1)},
    {CallId::kGetFrom, Run<ExecGetFrom>},
    {CallId::kGetAddressCount, Run<ExecGetAddressCount>},
    {CallId::kGetAddress, Run<ExecGetAddress>},
    {CallId::kGetReplyTo, Run<ExecGetReplyTo>},
    {CallId::kGetSubject, Run<ExecGetSubject>},
    {CallId::kGetHeaderField, Run<ExecGetHeaderField>},
    {CallId::kGetText, Run<ExecGetText>},
    {CallId::kGetTextUcs2, Run<ExecGetTextUcs2>},
    {CallId::kSelectContainer, Run<ExecSelectContainer>},
    {CallId::kGetPartCount, Run<ExecGetPartCount>},
    {CallId::kGetPartType, Run<ExecGetPartType>},
    {CallId::kGetPartCharset, Run<ExecGetPartCharset>},
    {CallId::kGetAttachedData, Run<ExecGetAttachedData>},
    {CallId::kGetPartFileName, Run<ExecGetPartFileName>},
    {CallId::kSavePart, Run<ExecSavePart>},
    {CallId::kGetAttachmentCount, Run<ExecGetAttachmentCount>},
    {CallId::kGetAttachmentName, Run<ExecGetAttachmentName>},
    {CallId::kSaveAttachment, Run<ExecSaveAttachment>},
    {CallId::kCreateMessage, Run<ExecCreateMessage>},
    {CallId::kSetFrom, Run<ExecSetFrom>},
    {CallId::kAddRecipient, Run<ExecAddRecipient>},
    {CallId::kSetReplyTo, Run<ExecSetReplyTo>},
    {CallId::kSetSubject, Run<ExecSetSubject>},
    {CallId::kAddHeaderField, Run<ExecAddHeaderField>},
    {CallId::kSetSendCharset, Run<ExecSetSendCharset>},
    {CallId::kAddBodyText, Run<ExecAddBodyText>},
    {CallId::kAddBodyTextUcs2, Run<ExecAddBodyTextUcs2>},
    {CallId::kAddAttachmentFile, Run<ExecAddAttachmentFile>},
    {CallId::kAddAttachmentData, Run<ExecAddAttachmentData>},
    {CallId::kSendMessage, Run<ExecSendMessage>},
    {CallId::kStoreMessage, Run<ExecStoreMessage>, Copies(2)},
    {CallId::kSetMessageFlag, Run<ExecSetMessageFlag>, Copies(1)},
    {CallId::kMessageFolderOp21, Run<ExecMessageFolderOp21>, Copies(1, 2)},
    {CallId::kMessageFolderOp22, Run<ExecMessageFolderOp22>, Copies(1, 2)},
    {CallId::kDeleteMessage, Run<ExecDeleteMessage>, Copies(1)},
    {CallId::kNoOperation, Run<ExecNoOperation>},
    {CallId::kQueryAccountSettings, Run<ExecQueryAccountSettings>, Copies(1)},
    {CallId::kAddAccount, Run<ExecAddAccount>},
    {CallId::kGetAccountCount, Run<ExecGetAccountCount>},
    {CallId::kGetAccountInfo, Run<ExecGetAccountInfo>},
    {CallId::kUpdateAccount, Run<ExecUpdateAccount>},
    {CallId::kDeleteAccount, Run<ExecDeleteAccount>},
    {CallId::kSendAccountSlot, Run<ExecSendAccountSlot>},
    {CallId::kGetServiceValue, Run<ExecGetServiceValue>},
    {CallId::kServiceCommand8197, Run<ExecServiceCommand8197>},
    {CallId::kGetServicePair, Run<ExecGetServicePair>},
    {CallId::kSetFolderLastUpdate, Run<ExecSetFolderLastUpdate>},
    {CallId::kGetFolderLastUpdate, Run<ExecGetFolderLastUpdate>},
    {CallId::kSetFetchInterval, Run<ExecSetFetchInterval>},
    {CallId::kGetFetchInterval, Run<ExecGetFetchInterval>},
    {CallId::kSendSessionValue, Run<ExecSendSessionValue>},
    {CallId::kSessionCommand8225, Run<ExecSessionCommand8225>},
    {CallId::kNotifyMessageId, Run<ExecNotifyMessageId>, Copies(0, 1)},
};

constexpr bool IsIndexedByCallId() {
  for (size_t i = 0; i < std::size(kOperations); ++i) {
    // Ids have to run from 0 without gaps or repeats. Two swapped rows, or one left out in the
    // middle, would make this false.
    if (static_cast<size_t>(kOperations[i].id) != i) return false;
  }
  return true;
}
// FindOperation() relies on this when it indexes without comparing ids, so a misplaced row stops
// the build instead of running the wrong operation.
static_assert(IsIndexedByCallId());

const Operation* FindOperation(CallId id) {
  // A negative id would become a huge index in this cast, so the one comparison below turns away
  // ids on both sides of the table.
  const auto index = static_cast<size_t>(id);
  return index < std::size(kOperations) ? &kOperations[index] : nullptr;
}

}  // namespace

// The copies last only as long as the operation runs, so an operation that needs such a text later
// has to make its own copy. The record itself is not freed here.
int32_t ExecuteMailCall(ClientState& client, MailCallRecord& record) {
  const Operation* operation = FindOperation(record.callId);
  // An unknown id answers 0, the same as a finished asynchronous call, and leaves the arguments
  // alone, as no mask says which are owned.
  if (operation == nullptr) return 0;
  const int32_t result = operation->run(client, record);
  FreeCopiedArguments(record);
  return result;
}

// Also serves CallFront::Post() for a record that was not issued. It goes by the id and the mask
// alone, so callId must be set before this is called.
void FreeCopiedArguments(MailCallRecord& record) {
  const Operation* operation = FindOperation(record.callId);
  if (operation == nullptr) return;
  for (size_t i = 0; i < record.args.size(); ++i) {
    // For kStoreMessage the mask is Copies(2) = 4, so only i = 2, where 1 << 2 = 4, passes the
    // test.
    if ((operation->copies & Copies(i)) != 0) {
      // The argument is emptied as it is taken, so the record is not left with a pointer to freed
      // memory and a second call does not free the same copy again.
      oyl::GlobalHeapFree(std::exchange(record.args[i], {}).As<void*>());
    }
  }
}

}  // namespace orv::mail_client
