#include "mail_client/operations/sending.h"

#include <span>
#include <string_view>
#include <tuple>

#include "mail_client/operations/accounts.h"
#include "mail_client/operations/folders.h"
#include "mail_client/outgoing/message_header.h"
#include "mail_client/outgoing/message_parts.h"
#include "mail_client/text/mime_output.h"
#include "mail_client/wire/message_bodies.h"
#include "mail_client/wire/sending_bodies.h"
#include "mime/parts/message_builder.h"
#include "mime/text/charsets.h"

namespace orv::mail_client {
namespace {

constexpr char kBuiltFileName[] = "sendMsg.eml";

// Builds into the arena or, when that is too small, into a file.
int32_t WriteMessage(ClientState& client, const mime::MimeData& header,
                     std::span<mime::MimeData> parts) {
  mime::MimeData* records = parts.empty() ? nullptr : parts.data();
  const auto count = static_cast<uint32_t>(parts.size());
  mime::MimeData built;
  int32_t result =
      WriteToArena(client.arena, built, mime::mimeCreateMessage, &header, records, count);
  if (result == mime::kErrOutputFull) {
    // The file may hold an earlier message.
    client.built_message.reset();
    if (!client.work_area.PathInWorkFolder(kBuiltFileName, client.built_path)) return kErrFailed;
    built = mime::FileData(client.built_path.c_str());
    result = mime::mimeCreateMessage(&built, &header, records, count);
  }
  if (result == mime::kOk) client.built_message = built;
  return MapMimeResult(result);
}

int32_t BuildMessage(ClientState& client, std::string_view& message_id) {
  const OutgoingMessage& message = *client.outgoing;
  mime::MimeData header;
  if (const int32_t error = BuildHeader(client.arena, message, header, message_id)) return error;
  MessageParts parts;
  if (const int32_t error = parts.Collect(client.arena, message)) return error;
  if (message.send_charset != nullptr &&
      mime::mimeSetSendMassageCharEncoding(message.send_charset) != mime::kOk) {
    return kErrFailed;
  }
  return WriteMessage(client, header, parts.records());
}

// Sends the built message in pieces that share one sequence number, or its file's path.
template <typename Request>
int32_t HandOverBuiltMessage(ClientState& client, uint32_t session) {
  const mime::MimeData& built = *client.built_message;
  const bool is_file = built.location == mime::MIME_DATA_FILE;
  wire::ShortText path = {};
  if (is_file && !client.work_area.ToServicePath(built.path(), path)) return kErrFailed;
  std::string_view rest = is_file ? path.view() : built.view();

  Request request = {};
  request.header = {client.link.NextSequence(), session};
  request.is_file = is_file;
  request.total = rest.size();
  do {
    const std::string_view piece = rest.substr(0, request.text.kMaxLength);
    rest.remove_prefix(piece.size());
    request.text.AssignCut(piece);
    request.length = piece.size();
    request.more = !rest.empty();
    if (const int32_t error = client.link.Send(request)) return error;
  } while (!rest.empty());
  return kOk;
}

int32_t BeginSending(ClientState& client, int32_t account, uint32_t& session) {
  wire::BeginSendingRequest request = {};
  request.account = wire::SendingAccount::kNetwork;
  if (account != kNetworkAccount) {
    wire::AccountRecord record;
    if (ReadAccount(client, account, record) != kOk) return kErrBadAccount;
    request.account = wire::SendingAccount::kMail;
    request.login = LoginOf(record.outgoing);
  }
  request.sequence = client.link.NextSequence();
  Received<wire::BeginSendingAnswer> answer;
  if (const int32_t error = client.link.Send(request, answer)) return error;
  session = answer.body.session;
  return answer.Has(answer.body.session) ? kOk : kErrFailed;
}

template <typename Request>
int32_t SendAddress(ResidentLink& link, uint32_t session, const OutgoingAddress& address) {
  Request request = {};
  if (!request.address.Assign(address.address)) return kErrBadArgument;
  request.header = {link.NextSequence(), session};
  return link.Send(request);
}

int32_t SendEnvelopeAndData(ClientState& client, uint32_t session) {
  const OutgoingMessage& message = *client.outgoing;
  ResidentLink& link = client.link;
  if (const int32_t error = SendAddress<wire::SetSenderRequest>(link, session, message.sender)) {
    return error;
  }
  for (const OutgoingMessage::Recipients* list : {&message.to, &message.cc, &message.bcc}) {
    for (const OutgoingAddress& recipient : list->items()) {
      const int32_t result = SendAddress<wire::AddRecipientRequest>(link, session, recipient);
      if (result != kOk) return result;
    }
  }
  return HandOverBuiltMessage<wire::SendDataRequest>(client, session);
}

int32_t StoreInSelectedFolder(ClientState& client) {
  const int32_t result =
      HandOverBuiltMessage<wire::StoreMessageRequest>(client, client.session.service_session);
  return result == kOk ? client.SendInSession(wire::CommitRequest{}) : result;
}

int32_t RestoreSelection(ClientState& client) {
  wire::FolderText& selected = client.session.selected_folder;
  if (selected.empty()) return CloseAtService(client);
  const int32_t result = SelectAtService(client, selected);
  if (result != kOk) {
    // Later commands had better fail than reach the other folder.
    selected.Clear();
    std::ignore = CloseAtService(client);
  }
  return result;
}

}  // namespace

FinalReply ExecSendMessage(ClientState& client, uint32_t message, int32_t account) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  std::string_view message_id;
  if (const int32_t error = BuildMessage(client, message_id)) return error;
  uint32_t session = 0;
  if (const int32_t error = BeginSending(client, account, session)) return error;
  const int32_t sent = SendEnvelopeAndData(client, session);
  const int32_t ended =
      client.link.Send(wire::EndSendingRequest{{client.link.NextSequence(), session}});
  if (sent != kOk) return sent;
  if (ended != kOk) return ended;
  return FinalReply(kOk).WithText(message_id);
}

FinalReply ExecStoreMessage(ClientState& client, uint32_t message, uint32_t session,
                            const char* folder) {
  if (message != client.openMessageHandle) return kErrBadMessage;
  if (!client.IsSession(session)) return kErrBadSession;
  if (client.IsEmpty(folder)) return kErrEmptyText;
  if (client.session.pop) return kOk;
  if (!client.built_message) return kErrFailed;
  client.SendKeepAlive();
  wire::FolderText target = {};
  if (const int32_t error = client.ToUtf8(folder, target)) return error;
  if (target.view() == client.session.selected_folder.view()) return StoreInSelectedFolder(client);

  int32_t stored = SelectAtService(client, target);
  if (stored == kOk) stored = StoreInSelectedFolder(client);
  const int32_t restored = RestoreSelection(client);
  return stored != kOk ? stored : restored;
}

}  // namespace orv::mail_client
