#include "mail_client/operations/opening.h"

#include <cstddef>
#include <string_view>

#include "mail_client/wire/message_bodies.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

// What the service sent into the open message's buffer.
struct Download {
  size_t size = 0;
  bool is_path = false;
};

bool IsMissingFromStore(const Session& session, const wire::UidText& uid) {
  mail_manager::getInfo lookup = {};
  lookup.account.AssignCut(session.account_text.view());
  lookup.uid = uid;
  lookup.part.AssignCut(mail_manager::kPartAll);
  lookup.outputMode = mail_manager::OutputMode::kPath;
  lookup.function = StoreKindOf(session.account);
  const auto result = mail_manager::orvMsgsGetMessage(session.store.get(), &lookup);
  mail_manager::orvMsgsFreeResult(session.store.get());
  return result == mail_manager::MsgsResult::kNotFound;
}

int32_t DownloadMessage(ClientState& client, const wire::UidText& uid, Download& download) {
  wire::FetchMessageRequest request = {};
  request.header = client.NextHeader();
  request.uid = uid;
  Received<wire::FetchMessageAnswer> answer;
  const wire::FetchMessageAnswer& piece = answer.body;
  do {
    if (const int32_t error = client.link.Send(request, answer)) return error;
    if (!answer.Has(piece.text.bytes, piece.length)) return kErrFailed;
    // Empty pieces could go on for ever.
    if (piece.length == 0 && piece.more == 1) return kErrFailed;
    if (!client.open_message.WritePiece(download.size, {piece.text.bytes, piece.length})) {
      return kErrFailed;
    }
    download.size += piece.length;
  } while (piece.more == 1);
  download.is_path = piece.is_file != 0;
  return kOk;
}

int32_t Open(ClientState& client, const Download& download) {
  OpenMessage& message = client.open_message;
  if (download.is_path) {
    wire::ShortText path;
    if (!client.work_area.ToClientPath(message.buffer(), path)) return kErrFailed;
    message.OpenFile(path);
  } else {
    message.OpenBuffer(download.size);
  }
  client.outgoing.reset();
  ++client.openMessageHandle;
  return kOk;
}

}  // namespace

FinalReply ExecGetMessage(ClientState& client, uint32_t session, const char* uid) {
  if (!client.IsSession(session)) return kErrBadSession;
  wire::UidText field = {};
  if (!field.Assign(oyl::ViewOf(uid)) || field.empty()) return kErrBadUid;
  if (const int32_t error = client.open_message.DeleteFile()) return error;

  const bool needs_commit = IsMissingFromStore(client.session, field);
  client.SendKeepAlive();
  Download download;
  if (const int32_t error = DownloadMessage(client, field, download)) return error;
  if (needs_commit) {
    if (const int32_t error = client.SendInSession(wire::CommitRequest{})) return error;
  }
  if (const int32_t error = Open(client, download)) return error;
  return FinalReply(kOk).WithValue(client.openMessageHandle);
}

}  // namespace orv::mail_client
