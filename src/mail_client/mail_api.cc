#include "mail_client/mail_api.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "mail_client/calls/call_front.h"
#include "mail_client/calls/executor.h"
#include "mail_client/text/conversion.h"
#include "mime/text/charsets.h"
#include "oyl/memory/global_heap.h"
#include "oyl/runtime/static_object.h"

namespace orv::mail_client {
namespace {

constinit oyl::StaticObject<CallFront> front;

// An argument that is copied to the heap, unless it is null.
struct Copied {
  const void* data;
  size_t size;
};

Copied CopiedText(const char* text, Encoding encoding) {
  return {text, BytesOf(text, encoding).size()};
}

// A UID is an 8-bit text in every client encoding.
Copied CopiedUid(const char* uid) { return CopiedText(uid, Encoding::kUtf8); }

template <typename T>
Copied CopiedArray(const T* items, int32_t count) {
  return {items, std::max(count, 0) * sizeof(T)};
}

bool Store(CallArgument& argument, auto value) {
  argument = CallArgument(value);
  return true;
}

bool Store(CallArgument& argument, Copied copied) {
  // Ends a text of any length in either width.
  constexpr size_t kZeroBytes = 3;
  if (copied.data == nullptr) return true;
  auto* block = static_cast<char*>(oyl::GlobalHeapAlloc(copied.size + kZeroBytes));
  if (block == nullptr) return false;
  std::memcpy(block, copied.data, copied.size);
  std::memset(block + copied.size, 0, kZeroBytes);
  return Store(argument, block);
}

// Null when there is no memory for the record or one of its copies.
oyl::UniquePtr<MailCallRecord> NewRecord(CallId id, auto... arguments) {
  auto record = oyl::MakeUnique<MailCallRecord>();
  if (!record) return nullptr;
  record->callId = id;
  auto next = record->args.begin();
  if ((Store(*next++, arguments) && ...)) return record;
  FreeCopiedArguments(*record);
  return nullptr;
}

RequestId Post(CallId id, auto... arguments) { return front->Post(NewRecord(id, arguments...)); }

int32_t Call(CallId id, auto... arguments) { return front->Call(NewRecord(id, arguments...), {}); }

}  // namespace

void InitMailClient() {
  front.Create();
  mime::mimeSetSendCharacterEncoding(mime::kCharsetNone);
}

RequestId MailApiInitialize(ReplyCallback callback, uint32_t process_id, uint32_t connection_mode) {
  return front->MailApiClientStart(
      NewRecord(CallId::kInitialize, callback, process_id, connection_mode));
}

void MailApiClientStop() { front->Stop(); }

int32_t MailApiCancel(RequestId request) { return Call(CallId::kCancel, request); }

int32_t MailApiSetCharset(Encoding encoding) {
  front->set_caller_encoding(encoding);
  return Call(CallId::kSetCharset, encoding);
}

RequestId MailApiStartSession(int32_t account) { return Post(CallId::kStartSession, account); }

RequestId MailApiStopSession(uint32_t session) { return Post(CallId::kStopSession, session); }

RequestId MailApiSelectFolder(uint32_t session, const char* folder_name) {
  return Post(CallId::kSelectFolder, session, CopiedText(folder_name, front->caller_encoding()));
}

int32_t MailApiFolderExists(uint32_t session, const char* folder_name) {
  return front->Call(NewRecord(CallId::kFolderExists, session, folder_name),
                     {.no_client = 0, .no_memory = 0});
}

RequestId MailApiSyncFolders(uint32_t session) { return Post(CallId::kSyncFolders, session); }

RequestId MailApiFetchNewMessages(uint32_t session, int32_t count, bool proceed) {
  return Post(CallId::kFetchNewMessages, session, count, proceed);
}

RequestId MailApiSyncMessages(uint32_t session, int32_t count, bool proceed) {
  return Post(CallId::kSyncMessages, session, count, proceed);
}

RequestId MailApiGetMessagesInfo(uint32_t session, int32_t limit, int32_t offset,
                                 const MailSortKey* sort_keys, int32_t sort_key_count,
                                 const MailParamEntry* filters, int32_t filter_count) {
  return Post(CallId::kGetMessagesInfo, session, limit, offset,
              CopiedArray(sort_keys, sort_key_count), sort_key_count,
              CopiedArray(filters, filter_count), filter_count);
}

int32_t MailApiGetMessageCount(uint32_t session, const MailParamEntry* filters,
                               int32_t filter_count) {
  return Call(CallId::kGetMessageCount, session, filters, filter_count);
}

int32_t MailApiGetMessageInfo(uint32_t session, const char* uid, MailMessageInfo* info) {
  return Call(CallId::kGetMessageInfo, session, uid, info);
}

RequestId MailApiGetMessage(uint32_t session, const char* uid) {
  return Post(CallId::kGetMessage, session, CopiedUid(uid));
}

int32_t MailApiGetText(uint32_t message, const char** text) {
  return front->Call(
      NewRecord(CallId::kGetText, message, text),
      {.no_client = kErrTextUnreadable, .no_memory = kErrNoMemory, .dropped = kErrTextUnreadable});
}

int32_t MailApiGetPartCount(uint32_t message) { return Call(CallId::kGetPartCount, message); }

int32_t MailApiGetPartType(uint32_t message, int32_t part, PartType* type) {
  return Call(CallId::kGetPartType, message, part, type);
}

int32_t MailApiGetAttachedData(uint32_t message, int32_t part, const char** data, uint32_t* size) {
  return Call(CallId::kGetAttachedData, message, part, data, size);
}

RequestId MailApiSetMessageFlag(uint32_t session, const char* uid, uint32_t flags, bool set) {
  return Post(CallId::kSetMessageFlag, session, CopiedUid(uid), flags, set);
}

}  // namespace orv::mail_client
