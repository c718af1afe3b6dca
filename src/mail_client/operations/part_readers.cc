#include "mail_client/operations/part_readers.h"

#include <algorithm>
#include <string_view>

#include "mail_client/text/conversion.h"
#include "mail_client/text/decoded_part.h"
#include "mail_client/text/mime_output.h"
#include "mime/header/fields.h"
#include "mime/header/file_name.h"
#include "mime/header/parameters.h"
#include "mime/parts/content_type.h"
#include "mime/parts/multipart.h"
#include "mime/parts/part_decoder.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

// `count` may be the code of a failure to count.
int32_t CheckIndex(int32_t index, int32_t count) {
  if (count < 0) return count;
  return index >= 0 && index < count ? kOk : kErrBadIndex;
}

int32_t MapLocateResult(int32_t mime_result) {
  return mime_result == mime::kErrNoPart ? kErrBadIndex : MapMimeResult(mime_result);
}

int32_t GetPart(OpenMessage& message, int32_t index, mime::MimeData& part) {
  if (const int32_t error = CheckIndex(index, message.RequireParts())) return error;
  return MapLocateResult(message.LocatePart(index, part));
}

int32_t GetContentType(const mime::MimeData& part, mime::MimeContentType& type) {
  return MapMimeResult(mime::mimeGetContentTypeOfPart(&type, &part));
}

int32_t FindTextPart(OpenMessage& message, mime::MimeData& part) {
  const int32_t count = message.RequireParts();
  if (count < 0) return kErrTextUnreadable;
  for (int32_t index = 0; index < count; ++index) {
    if (message.LocatePart(index, part) != mime::kOk) return kErrTextUnreadable;
    mime::MimeContentType type = {};
    const int32_t result = mime::mimeGetContentTypeOfPart(&type, &part);
    if (result == mime::kErrNoContentType || result == mime::kErrUnknownContentType) break;
    if (result != mime::kOk) return kErrTextUnreadable;
    if (type == mime::kTypeTextPlain) return kOk;
  }
  return kErrNoTextPart;
}

int32_t FromUcs2(ClientState& client, const mime::MimeData& text, const char*& out) {
  return ConvertStringEncoding(client.arena, out, client.encoding, text.bytes(), Encoding::kUtf16);
}

}  // namespace

int32_t ExecGetText(ClientState& client, uint32_t message, const char** text) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (text == nullptr) return kErrBadArgument;
  *text = nullptr;
  mime::MimeData part;
  if (const int32_t error = FindTextPart(client.open_message, part)) return error;
  client.ResetArena();
  std::string_view body;
  int32_t result = DecodePart(client.arena, part, body);
  if (result == kOk) result = ConvertDecodedText(client.arena, body, client.encoding, *text);
  return result == kErrFailed ? kErrTextUnreadable : std::min(result, kOk);
}

int32_t ExecGetTextUcs2(ClientState& client, uint32_t message, char* buffer, int32_t capacity,
                        uint32_t* size) {
  constexpr int32_t kTerminatorSize = Arena::kTerminatorSize;
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (buffer == nullptr || capacity <= kTerminatorSize || size == nullptr) return kErrBadArgument;
  std::fill_n(buffer, kTerminatorSize, '\0');
  *size = 0;
  mime::MimeData part;
  if (FindTextPart(client.open_message, part) != kOk) return kErrFailed;
  mime::MimeData out = mime::MemoryDestination(buffer, capacity - kTerminatorSize);
  const int32_t result = mime::mimeDecodePart(&out, &part);
  *size = out.size;
  std::fill_n(buffer + out.size, kTerminatorSize, '\0');
  if (result == mime::kErrOutputIncomplete) return kTextCut;
  return result == mime::kOk ? kOk : kErrFailed;
}

int32_t ExecSelectContainer(ClientState& client, uint32_t message, int32_t index) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  OpenMessage& open = client.open_message;
  mime::MimeData container = open.message();
  if (index != kWholeMessage) {
    if (index < 0) return kErrBadIndex;
    if (const int32_t error = MapLocateResult(open.FindPart(index, container))) return error;
    mime::MimeContentType type = {};
    if (const int32_t error = GetContentType(container, type)) return error;
    if (!mime::IsMultipart(type) || type == mime::kTypeMultipartOther) return kErrFailed;
  }
  open.SelectContainer(container);
  return kOk;
}

int32_t ExecGetPartCount(ClientState& client, uint32_t message) {
  return client.IsOpenMessage(message) ? client.open_message.CountParts() : kErrBadMessage;
}

int32_t ExecGetPartType(ClientState& client, uint32_t message, int32_t index, PartType* type) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (type == nullptr) return kErrBadArgument;
  OpenMessage& open = client.open_message;
  mime::MimeData part = open.container();
  if (index != kContainer || open.RequireParts() <= 1) {
    if (const int32_t error = CheckIndex(index, open.RequireParts())) return error;
    if (open.LocatePart(index, part) != mime::kOk) return kErrFailed;
  }
  mime::MimeContentType content_type = {};
  if (const int32_t error = GetContentType(part, content_type)) return error;
  *type = MapPartType(content_type);
  return kOk;
}

int32_t ExecGetPartCharset(ClientState& client, uint32_t message, int32_t index,
                           const char** charset) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (charset == nullptr) return kErrBadArgument;
  OpenMessage& open = client.open_message;
  if (const int32_t error = CheckIndex(index, open.RequireParts())) return error;
  *charset = nullptr;
  mime::MimeData part;
  if (open.LocatePart(index, part) != mime::kOk) return kErrFailed;
  client.ResetArena();
  mime::MimeData field;
  int32_t result = WriteToArena(client.arena, field, mime::mimeGetField, &part, "Content-Type",
                                mime::kFirstField);
  if (result != mime::kOk) return MapMimeResult(result);
  mime::MimeData value;
  result = WriteToArena(client.arena, value, mime::mimeGetFieldParam, &field, "charset");
  if (result == mime::kOk) *charset = value.bytes();
  return MapMimeResult(result);
}

int32_t ExecGetAttachedData(ClientState& client, uint32_t message, int32_t index, const char** data,
                            uint32_t* size) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (data == nullptr || size == nullptr) return kErrBadArgument;
  *data = nullptr;
  *size = 0;
  mime::MimeData part;
  if (const int32_t error = GetPart(client.open_message, index, part)) return error;
  mime::MimeContentType type = {};
  if (const int32_t error = GetContentType(part, type)) return error;
  client.ResetArena();
  std::string_view body;
  if (const int32_t error = DecodePart(client.arena, part, body)) return error;
  if (!mime::IsText(type)) {
    *data = body.data();
    *size = body.size();
    return kOk;
  }
  const bool is_oversized = type == mime::kTypeTextPlain && !client.arena.Contains(body.data());
  const int32_t converted = ConvertDecodedText(client.arena, body, client.encoding, *data);
  if (converted < 0) return converted == kErrArenaFull && is_oversized ? kErrFailed : converted;
  *size = converted;
  return kOk;
}

int32_t ExecGetPartFileName(ClientState& client, uint32_t message, int32_t index,
                            const char** name) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (name == nullptr) return kErrBadArgument;
  *name = nullptr;
  mime::MimeData part;
  if (const int32_t error = GetPart(client.open_message, index, part)) return error;
  client.ResetArena();
  mime::MimeData found;
  const int32_t result = WriteToArena(client.arena, found, mime::mimeGetFileName, &part);
  if (result == mime::kErrNoField) return kOk;
  return result == mime::kOk ? FromUcs2(client, found, *name) : MapMimeResult(result);
}

int32_t ExecSavePart(ClientState& client, uint32_t message, int32_t index, const char* path) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  OpenMessage& open = client.open_message;
  if (const int32_t error = CheckIndex(index, open.RequireParts())) return error;
  if (oyl::ViewOf(path).empty()) return kErrEmptyText;
  mime::MimeData part;
  if (const int32_t error = MapLocateResult(open.LocatePart(index, part))) return error;
  mime::MimeData file = mime::FileData(path);
  return mime::mimeDecodePart(&file, &part) == mime::kOk ? kOk : kErrFailed;
}

int32_t ExecGetAttachmentCount(ClientState& client, uint32_t message) {
  return client.IsOpenMessage(message) ? client.open_message.CountAttachments() : kErrBadMessage;
}

int32_t ExecGetAttachmentName(ClientState& client, uint32_t message, int32_t index,
                              const char** name, PartType* type) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (name == nullptr || type == nullptr) return kErrBadArgument;
  OpenMessage& open = client.open_message;
  if (const int32_t error = CheckIndex(index, open.CountAttachments())) return error;
  *name = nullptr;
  client.ResetArena();
  mime::MimeData found;
  const int32_t result =
      WriteToArena(client.arena, found, mime::mimeGetAttachFileName, &open.container(), index);
  if (result != mime::kOk) return MapMimeResult(result);
  *type = MapPartType(found.kind);
  return std::min(FromUcs2(client, found, *name), kOk);
}

int32_t ExecSaveAttachment(ClientState& client, uint32_t message, int32_t index, const char* path) {
  if (!client.IsOpenMessage(message)) return kErrBadMessage;
  if (oyl::ViewOf(path).empty()) return kErrEmptyText;
  OpenMessage& open = client.open_message;
  if (const int32_t error = CheckIndex(index, open.CountAttachments())) return error;
  mime::MimeData file = mime::FileData(path);
  return mime::mimeGetAttachFile(&file, &open.container(), index) == mime::kOk ? kOk : kErrFailed;
}

}  // namespace orv::mail_client
