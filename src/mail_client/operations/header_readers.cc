#include "mail_client/operations/header_readers.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "mail_client/text/header_text.h"
#include "mail_client/text/mime_output.h"
#include "mime/header/fields.h"

namespace orv::mail_client {
namespace {

// By AddressField.
constexpr const char* kAddressFieldNames[] = {"To", "Cc", "Bcc"};

// Null for an unknown field.
const char* NameOf(AddressField field) {
  const auto index = static_cast<size_t>(field);
  return index < std::size(kAddressFieldNames) ? kAddressFieldNames[index] : nullptr;
}

// Answers a code of the MIME library.
int32_t ReadField(ClientState& client, const char* name, std::string_view& value,
                  decltype(mime::mimeGetField)* find = mime::mimeGetHeaderField) {
  client.ResetArena();
  mime::MimeData found;
  const int32_t result = WriteToArena(client.arena, found, find, &client.open_message.message(),
                                      name, mime::kFirstField);
  if (result == mime::kOk) value = found.view();
  return result;
}

// Splits the field's address `index` or, without one, its whole value.
int32_t ReadAddress(ClientState& client, uint32_t message, const char* field,
                    std::optional<uint32_t> index, const char** address, const char** name) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (address == nullptr || name == nullptr) return kErrBadArgument;
  *address = *name = nullptr;
  if (field == nullptr) return kErrBadArgument;
  std::string_view value;
  if (const int32_t error = MapMimeResult(ReadField(client, field, value))) return error;
  MailAddress parsed;
  const int32_t result =
      index ? ParseListedAddress(client.arena, client.encoding, value, *index, parsed)
            : ParseMailAddress(client.arena, client.encoding, value, parsed);
  *address = parsed.address;
  *name = parsed.name;
  return result;
}

}  // namespace

int32_t ExecGetFrom(ClientState& client, uint32_t message, const char** address,
                    const char** name) {
  return ReadAddress(client, message, "From", std::nullopt, address, name);
}

int32_t ExecGetReplyTo(ClientState& client, uint32_t message, const char** address,
                       const char** name) {
  return ReadAddress(client, message, "Reply-To", std::nullopt, address, name);
}

int32_t ExecGetAddressCount(ClientState& client, uint32_t message, AddressField field) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (NameOf(field) == nullptr) return kErrBadArgument;
  std::string_view value;
  const int32_t result = ReadField(client, NameOf(field), value);
  if (result == mime::kErrNoField) return 0;
  return result == mime::kOk ? CountAddresses(value) : MapMimeResult(result);
}

int32_t ExecGetAddress(ClientState& client, uint32_t message, AddressField field, uint32_t index,
                       const char** address, const char** name) {
  return ReadAddress(client, message, NameOf(field), index, address, name);
}

int32_t ExecGetSubject(ClientState& client, uint32_t message, const char** subject) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (subject == nullptr) return kErrBadArgument;
  *subject = nullptr;
  std::string_view value;
  if (const int32_t error = MapMimeResult(ReadField(client, "Subject", value))) return error;
  return DecodeHeaderText(client.arena, client.encoding, value, *subject);
}

int32_t ExecGetHeaderField(ClientState& client, uint32_t message, const char* name,
                           const char** value) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (name == nullptr || value == nullptr) return kErrBadArgument;
  std::string_view found;
  const int32_t result = ReadField(client, name, found, mime::mimeGetField);
  *value = found.data();
  return MapMimeResult(result);
}

}  // namespace orv::mail_client
