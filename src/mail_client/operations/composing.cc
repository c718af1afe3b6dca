#include "mail_client/operations/composing.h"

#include <cstddef>
#include <string_view>

#include "mail_client/text/formatting.h"
#include "mail_client/text/mime_output.h"
#include "mail_client/wire/sending_bodies.h"
#include "mime/header/field_writer.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

constexpr size_t kMaxSenderLength = decltype(wire::SetSenderRequest::address)::kMaxLength;
constexpr size_t kMaxRecipientLength = decltype(wire::AddRecipientRequest::address)::kMaxLength;

int32_t StoreText(ClientState& client, std::string_view text, const char*& out) {
  const char* stored = client.arena.Place(text);
  if (stored == nullptr) return kErrArenaFull;
  out = stored;
  return kOk;
}

int32_t StoreAddress(ClientState& client, const char* address, size_t max_length, const char* name,
                     OutgoingAddress& out) {
  if (address == nullptr) return kErrBadArgument;
  const std::string_view text = address;
  if (text.size() > max_length || HasLineBreak(text)) return kErrBadArgument;
  OutgoingAddress stored;
  if (const int32_t error = StoreText(client, text, stored.address)) return error;
  if (const int32_t error = client.ToUtf16(name, stored.name)) return error;
  out = stored;
  return kOk;
}

int32_t StoreHeaderLine(ClientState& client, const char* name, const char* value,
                        const char*& line) {
  const char16_t* text = nullptr;
  if (const int32_t error = client.ToUtf16(value, text)) return error;
  mime::MimeData encoded;
  const int32_t result = WriteToArena(client.arena, encoded, mime::mimeEncodeHeader, name, text);
  if (result == mime::kOk) line = encoded.bytes();
  return MapMimeResult(result);
}

int32_t AddAttachment(ClientState& client, OutgoingAttachment attachment, const char* name) {
  if (const int32_t error = client.ToUtf16(name, attachment.name)) return error;
  client.outgoing->attachments.Add(attachment);
  return kOk;
}

// Null for an unknown field.
OutgoingMessage::Recipients* RecipientsOf(OutgoingMessage& message, AddressField field) {
  switch (field) {
    case AddressField::kTo:
      return &message.to;
    case AddressField::kCc:
      return &message.cc;
    case AddressField::kBcc:
      return &message.bcc;
  }
  return nullptr;
}

mime::MimeBlockKind AttachmentKindOf(PartType type) {
  switch (type) {
    case PartType::kJpeg:
      return mime::kBlockJpeg;
    case PartType::kGif:
      return mime::kBlockGif;
    case PartType::kPng:
      return mime::kBlockPng;
    default:
      return mime::kBlockOctetStream;
  }
}

}  // namespace

int32_t ExecCreateMessage(ClientState& client, uint32_t* message) {
  if (message == nullptr) return kErrBadArgument;
  *message = ++client.openMessageHandle;
  client.open_message.Close();
  client.ResetArena();
  client.arena.Wipe();
  client.outgoing.emplace();
  return kOk;
}

int32_t ExecSetFrom(ClientState& client, uint32_t message, const char* address, const char* name) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  return StoreAddress(client, address, kMaxSenderLength, name, client.outgoing->sender);
}

int32_t ExecAddRecipient(ClientState& client, uint32_t message, AddressField field,
                         const char* address, const char* name) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  OutgoingMessage::Recipients* recipients = RecipientsOf(*client.outgoing, field);
  if (recipients == nullptr) return kErrBadArgument;
  if (recipients->full()) return kErrListFull;
  OutgoingAddress recipient;
  const int32_t result = StoreAddress(client, address, kMaxRecipientLength, name, recipient);
  if (result == kOk) recipients->Add(recipient);
  return result;
}

int32_t ExecSetReplyTo(ClientState& client, uint32_t message, const char* address,
                       const char* name) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  return StoreAddress(client, address, kMaxRecipientLength, name, client.outgoing->reply_to);
}

int32_t ExecSetSubject(ClientState& client, uint32_t message, const char* subject) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  return StoreHeaderLine(client, "Subject", subject, client.outgoing->subject_line);
}

int32_t ExecAddHeaderField(ClientState& client, uint32_t message, const char* name,
                           const char* value) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  if (client.outgoing->header_lines.full()) return kErrListFull;
  const char* line = nullptr;
  const int32_t result = StoreHeaderLine(client, name, value, line);
  if (result == kOk) client.outgoing->header_lines.Add(line);
  return result;
}

int32_t ExecSetSendCharset(ClientState& client, uint32_t message, const char* charset) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  if (charset == nullptr) return kErrBadArgument;
  return StoreText(client, charset, client.outgoing->send_charset);
}

int32_t ExecAddBodyText(ClientState& client, uint32_t message, const char* text) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  if (client.outgoing->bodies.full()) return kErrListFull;
  const char16_t* body = nullptr;
  if (const int32_t error = client.ToUtf16(text, body)) return error;
  return ExecAddBodyTextUcs2(client, message, body);
}

int32_t ExecAddBodyTextUcs2(ClientState& client, uint32_t message, const char16_t* text) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  if (client.outgoing->bodies.full()) return kErrListFull;
  client.outgoing->bodies.Add(text);
  return kOk;
}

int32_t ExecAddAttachmentFile(ClientState& client, uint32_t message, const char* path,
                              const char* name) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  if (client.outgoing->attachments.full()) return kErrListFull;
  if (oyl::ViewOf(path).empty()) return kErrEmptyText;
  OutgoingAttachment attachment;
  if (const int32_t error = StoreText(client, path, attachment.path)) return error;
  return AddAttachment(client, attachment, name);
}

int32_t ExecAddAttachmentData(ClientState& client, uint32_t message, PartType type,
                              const void* data, int32_t size, const char* name) {
  if (!client.IsOutgoingMessage(message)) return kErrBadMessage;
  if (client.outgoing->attachments.full()) return kErrListFull;
  if (data == nullptr || size < 1) return kErrBadArgument;
  return AddAttachment(
      client, {.kind = AttachmentKindOf(type), .data = data, .size = static_cast<uint32_t>(size)},
      name);
}

}  // namespace orv::mail_client
