#include "mail_client/outgoing/message_parts.h"

#include <utility>

#include "mail_client/results.h"
#include "mail_client/text/conversion.h"
#include "mail_client/text/mime_output.h"
#include "mime/text/conversion.h"
#include "oyl/text/ascii.h"
#include "oyl/text/oyl_string.h"
#include "platform/files.h"

namespace orv::mail_client {
namespace {

constexpr std::pair<std::string_view, mime::MimeBlockKind> kKindsByExtension[] = {
    {"txt", mime::kBlockText},
    {"jpg", mime::kBlockJpeg},
    {"gif", mime::kBlockGif},
    {"png", mime::kBlockPng}};

const char* FileNameIn(std::string_view path) {
  size_t separator = path.rfind('/');
  if (separator == std::string_view::npos) separator = path.rfind(':');
  return separator == std::string_view::npos ? path.data() : path.data() + separator + 1;
}

int32_t ReadTextFile(const char* path, oyl::Vector<char>& bytes) {
  platform::File file;
  if (file.Open(path, platform::kOpenRead, 0) != 0) return kErrFailed;
  const int64_t size = file.Seek(0, platform::SeekOrigin::kEnd);
  if (size < 0 || size > mime::kMaxConvertedFileSize) return kErrFailed;
  if (!bytes.Resize(size)) return kErrNoMemory;
  return size == 0 || file.ReadAt(bytes.data(), bytes.size(), 0) == size ? kOk : kErrFailed;
}

bool IsUcs2(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.find('\0') != std::string_view::npos;
}

// Makes `record`, a text file, describe UCS-2: unless the file is that already, in `converted`.
int32_t ConvertTextFile(mime::MimeData& record, oyl::Vector<char>& converted) {
  oyl::Vector<char> file;
  if (const int32_t error = ReadTextFile(record.path(), file)) return error;
  const std::string_view bytes(file.data(), file.size());
  if (bytes.empty() || IsUcs2(bytes)) return kOk;

  if (!converted.Resize((bytes.size() + 1) * sizeof(char16_t))) return kErrNoMemory;
  const mime::MimeData source = mime::MemorySource(bytes, mime::kCharsetUtf8);
  mime::MimeData text =
      mime::MemoryDestination(converted.data(), converted.size(), mime::kCharsetUcs2);
  if (const int32_t error = MapMimeResult(mime::mimeCctConvert(&text, &source))) return error;
  record = mime::MemorySource(text.view());
  return kOk;
}

}  // namespace

mime::MimeBlockKind AttachmentKindByExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return mime::kBlockOctetStream;
  for (const auto& [extension, kind] : kKindsByExtension) {
    if (oyl::EqualsIgnoringCase(path.substr(dot + 1), extension)) return kind;
  }
  return mime::kBlockOctetStream;
}

int32_t MessageParts::Collect(Arena& arena, const OutgoingMessage& message) {
  for (const char16_t* body : message.bodies.items()) {
    Add(mime::MemorySource(oyl::ViewOf(body)), mime::kBlockText, nullptr);
  }
  for (const OutgoingAttachment& attachment : message.attachments.items()) {
    if (attachment.path == nullptr) {
      Add(mime::MemorySource(attachment.data, attachment.size), attachment.kind, attachment.name);
    } else if (const int32_t error = AddFile(arena, attachment)) {
      return error;
    }
  }
  return kOk;
}

int32_t MessageParts::AddFile(Arena& arena, const OutgoingAttachment& attachment) {
  const char* name = reinterpret_cast<const char*>(attachment.name);
  if (name == nullptr) {
    const int32_t result = ConvertStringEncoding(arena, name, Encoding::kUtf16,
                                                 FileNameIn(attachment.path), Encoding::kUtf8);
    if (result < 0) return result;
  }
  mime::MimeData record = mime::FileData(attachment.path);
  const mime::MimeBlockKind kind = AttachmentKindByExtension(attachment.path);
  if (kind == mime::kBlockText) {
    if (const int32_t error = ConvertTextFile(record, converted_files_[count_])) return error;
  }
  Add(record, kind, reinterpret_cast<const char16_t*>(name));
  return kOk;
}

void MessageParts::Add(mime::MimeData record, mime::MimeBlockKind kind, const char16_t* name) {
  record.kind = kind;
  record.name = name;
  records_[count_++] = record;
}

}  // namespace orv::mail_client
