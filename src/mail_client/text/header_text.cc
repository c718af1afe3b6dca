#include "mail_client/text/header_text.h"

#include <algorithm>

#include "mail_client/results.h"
#include "mail_client/text/conversion.h"
#include "mail_client/text/mime_output.h"
#include "mime/header/address_reader.h"
#include "mime/header/encoded_words.h"

namespace orv::mail_client {
namespace {

int32_t FromUcs2(Arena& arena, Encoding encoding, const mime::MimeData& text, const char*& out) {
  return std::min(ConvertStringEncoding(arena, out, encoding, text.bytes(), Encoding::kUtf16), kOk);
}

}  // namespace

int32_t DecodeHeaderText(Arena& arena, Encoding encoding, std::string_view value,
                         const char*& out) {
  const mime::MimeData source = mime::MemorySource(value);
  mime::MimeData decoded;
  const int32_t result = WriteToArena(arena, decoded, mime::mimeDecodeHeader, &source);
  return result == mime::kOk ? FromUcs2(arena, encoding, decoded, out) : MapMimeResult(result);
}

int32_t ParseMailAddress(Arena& arena, Encoding encoding, std::string_view text, MailAddress& out) {
  const mime::MimeData source = mime::MemorySource(text);
  mime::MimeData address;
  int32_t result = WriteToArena(arena, address, mime::mimeGetAddrSpec, &source);
  if (result != mime::kOk) return MapMimeResult(result);
  out = {.address = address.bytes()};

  mime::MimeData name;
  result = WriteToArena(arena, name, mime::mimeGetDisplayName, &source);
  if (result == mime::kErrNoDisplayName) return kOk;
  return result == mime::kOk ? FromUcs2(arena, encoding, name, out.name) : MapMimeResult(result);
}

int32_t CountAddresses(std::string_view list) {
  const mime::MimeData source = mime::MemorySource(list);
  uint32_t count = 0;
  const int32_t result = mime::mimeDataAccessInit(&count, &source);
  return result == mime::kOk ? static_cast<int32_t>(count) : MapMimeResult(result);
}

int32_t ParseListedAddress(Arena& arena, Encoding encoding, std::string_view list, uint32_t index,
                           MailAddress& out) {
  const mime::MimeData source = mime::MemorySource(list);
  mime::MimeData address;
  const int32_t result = WriteToArena(arena, address, mime::mimeGetAddress, &source, index);
  if (result != mime::kOk) return MapMimeResult(result);
  return ParseMailAddress(arena, encoding, address.view(), out);
}

}  // namespace orv::mail_client
