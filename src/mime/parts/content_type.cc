#include "mime/parts/content_type.h"

#include <algorithm>
#include <array>

#include "mime/header/fields.h"
#include "mime/header/parameters.h"
#include "mime/log.h"
#include "mime/result.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

constexpr char kFieldName[] = "Content-Type";
constexpr uint32_t kMaxFieldSize = 512;
constexpr std::string_view kDelimiterPrefix = "--";
constexpr size_t kMaxBoundarySize = kDelimiterSize - kDelimiterPrefix.size() - 1;

struct TypeRow {
  std::string_view name;
  const char16_t* send_name;
  MimeContentType code;
};

constexpr TypeRow kTypes[] = {
    {"text/plain", u"text/plain;", kTypeTextPlain},
    {"text/html", u"text/html;", kTypeTextHtml},
    {"image/jpeg", u"image/jpeg;", kTypeImageJpeg},
    {"image/pjpeg", nullptr, kTypeImageJpeg},
    {"image/gif", u"image/gif;", kTypeImageGif},
    {"image/png", u"image/png;", kTypeImagePng},
    {"image/bmp", nullptr, kTypeImageBmp},
    {"application/octet-stream", u"application/octet-stream;", kTypeOctetStream},
    {"multipart/mixed", u"multipart/mixed;", kTypeMultipartMixed},
    {"multipart/alternative", u"multipart/alternative;", kTypeMultipartAlternative},
    {"multipart/parallel", nullptr, kTypeMultipartOther},
    {"multipart/digest", nullptr, kTypeMultipartOther},
    {"multipart/report", nullptr, kTypeMultipartOther},
    {"multipart/related", u"multipart/related;", kTypeMultipartRelated},
};

int32_t ParseContentType(MimeContentType& code, const MimeData& field) {
  oyl::OylString value;
  const int32_t result = ReadParam(value, field, nullptr);
  if (result == kErrNoMemory) return Fail(kMimeApi, result, "mimeGetContentType : malloc error");
  if (result != kOk) return Fail(kMimeApi, kErrFailed, "mimeGetContentType: Content-Type invalid");
  for (const TypeRow& row : kTypes) {
    if (!NameBeginsWith(row.name, value)) continue;
    code = row.code;
    return kOk;
  }
  return Fail(kMimeApi, kErrUnknownContentType, "mimeGetContentType: Content-Type invalid => %s",
              value.c_str());
}

int32_t ReadBoundary(oyl::OylString& boundary, const MimeData& header) {
  std::array<char, kMaxFieldSize> buffer;
  MimeData fields = MemoryDestination(buffer.data(), buffer.size());
  int32_t result = mimeGetField(&fields, &header, kFieldName, kAllFields);
  if (result == kErrOutputIncomplete) {
    return Fail(kMimeApi, kErrFailed, "mimeGetBoundary : Content-Type length is over %d",
                kMaxFieldSize);
  }
  if (result == kErrNoField)
    return Fail(kMimeApi, kErrFailed, "mimeGetBoundary : Content-Type invalid");
  if (result != kOk) return Fail(kMimeApi, kErrFailed, "mimeGetBoundary : invalid Content-Type");

  result = ReadParam(boundary, fields, "boundary");
  if (result == kErrNoMemory) return Fail(kMimeApi, result, "mimeGetBoundary : malloc error");
  if (result != kOk) return Fail(kMimeApi, result, "mimeGetBoundary : boundary invalid");
  if (boundary.size() > kMaxBoundarySize) {
    return Fail(kMimeApi, kErrInvalid, "mimeGetBoundary : boundary length is over %d",
                kMaxBoundarySize);
  }
  const std::string_view text = boundary;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; })) {
    return Fail(kMimeApi, kErrFailed, "mimeGetBoundary : boundary invalid character");
  }
  return kOk;
}

}  // namespace

int32_t mimeGetContentType(MimeContentType* code, const MimeData* data, bool locate_header) {
  if (code == nullptr) return kErrNullOutput;
  if (data == nullptr) return kErrNullSource;
  MimeData header = *data;
  if (locate_header && LocateHeader(header, *data) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetContentType : get header error");
  }
  MimeData field;
  const int32_t result = LocateField(field, header, kFieldName);
  if (result == kErrNoField) {
    *code = kTypeTextPlain;
    return Fail(kMimeApi, kErrNoContentType, "mimeGetContentType: Content-Type nothing");
  }
  if (result != kOk) return result;
  if (field.size > kMaxFieldSize) {
    return Fail(kMimeApi, kErrFailed, "mimeGetContentType : Content-Type field over %d byte",
                kMaxFieldSize);
  }
  return ParseContentType(*code, field);
}

int32_t mimeGetContentTypeOfPart(MimeContentType* code, const MimeData* data) {
  return mimeGetContentType(code, data, true);
}

const char16_t* mimeContentTypeToStr(MimeContentType code) {
  for (const TypeRow& row : kTypes) {
    if (row.code == code && row.send_name != nullptr) return row.send_name;
  }
  LogError(kMimeApi, "mimeContentTypeToStr : input type invalid");
  return nullptr;
}

int32_t mimeGetBoundary(char* out, uint32_t* header_size, const MimeData* msg, bool locate_header) {
  if (out == nullptr) return kErrNullOutput;
  if (msg == nullptr) return kErrInvalid;
  MimeData header = *msg;
  if (locate_header) {
    if (LocateHeader(header, *msg) != kOk) {
      return Fail(kMimeApi, kErrFailed, "mimeGetBoundary : get header error");
    }
    if (header_size != nullptr) *header_size = header.size;
  }
  oyl::OylString boundary;
  if (const int32_t result = ReadBoundary(boundary, header); result != kOk) return result;
  out += kDelimiterPrefix.copy(out, kDelimiterPrefix.size());
  std::copy_n(boundary.c_str(), boundary.size() + 1, out);
  return kOk;
}

int32_t mimeGetMessageBoundary(char* out, uint32_t* header_size, const MimeData* msg) {
  return mimeGetBoundary(out, header_size, msg, true);
}

}  // namespace orv::mime
