#include "service/message/message_reader.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "mime/mime.h"
#include "service/names.h"

namespace orv::service {
namespace {

using mime::MemoryDestination;
using mime::MemorySource;
using mime::MimeData;

constexpr int kMaxNesting = 4;
constexpr size_t kMaxAddrSpecLength = 256;
constexpr std::string_view kAddressSeparator = ", ";
// Enough of a body for any preview, in any encoding.
constexpr size_t kMaxTextBodyBytes = 16 << 10;

// Runs one of the library's writers of UCS-2 text, and keeps in UTF-8 what it got written.
class Ucs2Sink {
 public:
  explicit Ucs2Sink(size_t limit) : units_(limit + 1, u'\0'), limit_(limit) {}

  // Answers whether the writer ended for no other reason than the end of its text or the limit.
  bool Fill(int32_t (*writer)(MimeData* out, const MimeData* in), const MimeData& in) {
    std::fill(units_.begin(), units_.end(), u'\0');
    MimeData out =
        MemoryDestination(units_.data(), units_.size() * sizeof(char16_t), mime::kCharsetUcs2);
    const int32_t result = writer(&out, &in);
    return result == mime::kOk || result == mime::kErrOutputIncomplete;
  }

  std::string Utf8() const {
    std::string text(limit_ + 1, '\0');
    const MimeData in = MemorySource(std::u16string_view(units_.c_str()));
    MimeData out = MemoryDestination(text.data(), text.size(), mime::kCharsetUtf8);
    mime::mimeCctConvert(&out, &in);
    text.resize(out.size);
    return text;
  }

 private:
  std::u16string units_;
  size_t limit_;
};

// Unfolds, and turns every other control character into a space.
std::string OneLine(std::string_view value) {
  std::string line(value);
  std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
  std::replace_if(line.begin(), line.end(), IsControl, ' ');
  line.erase(line.find_last_not_of(' ') + 1);
  line.erase(0, line.find_first_not_of(' '));
  return line;
}

// UCS-2 cannot hold what UTF-8 writes in four bytes; such a character becomes U+FFFD.
std::string WithinUcs2(std::string_view utf8) {
  constexpr size_t kLength = 4;
  const auto leading_ones = [](char c) { return std::countl_one(static_cast<unsigned char>(c)); };
  const auto is_continuation = [&](char c) { return leading_ones(c) == 1; };
  std::string text;
  while (!utf8.empty()) {
    const bool beyond = utf8.size() >= kLength && leading_ones(utf8[0]) == kLength &&
                        std::all_of(utf8.begin() + 1, utf8.begin() + kLength, is_continuation);
    text.append(beyond ? "\uFFFD" : utf8.substr(0, 1));
    utf8.remove_prefix(beyond ? kLength : 1);
  }
  return text;
}

std::string AddrSpec(const MimeData& address) {
  std::string spec(kMaxAddrSpecLength + 1, '\0');
  MimeData out = MemoryDestination(spec.data(), spec.size());
  spec.resize(mime::mimeGetAddrSpec(&out, &address) == mime::kOk ? out.size : 0);
  return spec;
}

std::optional<MimeData> FindTextPart(const MimeData& part, int depth) {
  mime::MimeContentType type{};
  const int32_t result = mime::mimeGetContentTypeOfPart(&type, &part);
  if (result != mime::kOk && result != mime::kErrNoContentType) return std::nullopt;
  if (type == mime::kTypeTextPlain) return part;
  if (!mime::IsMultipart(type) || depth == kMaxNesting) return std::nullopt;
  for (uint32_t index = 0; index < mime::kMaxParts; ++index) {
    MimeData inner = part;
    if (mime::mimeGetPart(&inner, &part, index) != mime::kOk) break;
    if (const auto text = FindTextPart(inner, depth + 1)) return text;
  }
  return std::nullopt;
}

// With its empty line. All of `part` when that has none.
std::string_view HeaderOf(std::string_view part) {
  const MimeData whole = MemorySource(part);
  uint32_t body_offset = 0;
  const bool found = mime::mimeGetBodyOffset(&body_offset, &whole) == mime::kOk;
  return found ? part.substr(0, body_offset) : part;
}

// The decoder takes room for a whole body from the small global heap, so it gets only the first
// lines of a long one.
std::string_view StartOfTextPart(std::string_view part) {
  const size_t header_size = HeaderOf(part).size();
  if (part.size() - header_size <= kMaxTextBodyBytes) return part;
  const std::string_view body = part.substr(header_size, kMaxTextBodyBytes);
  const size_t line_end = body.rfind('\n');
  const bool in_a_long_line = line_end == std::string_view::npos || line_end < body.size() / 2;
  return part.substr(0, header_size + (in_a_long_line ? body.size() : line_end + 1));
}

}  // namespace

MessageReader::MessageReader(std::string_view message)
    : message_(message), header_(HeaderOf(message)) {}

std::string MessageReader::Field(const char* name, mime::FieldScope scope) const {
  const MimeData header = MemorySource(header_);
  std::string buffer(header_.size(), '\0');
  MimeData value = MemoryDestination(buffer.data(), buffer.size());
  if (mime::mimeGetField(&value, &header, name, scope) != mime::kOk) return {};
  return OneLine(value.view());
}

AddressList MessageReader::Addresses(const char* name, size_t max_count, size_t limit) const {
  const std::string value = Field(name, mime::kAllFields);
  const MimeData field = MemorySource(value);
  AddressList list;
  for (uint32_t index = 0; index < max_count && !value.empty(); ++index) {
    MimeData address = field;
    const int32_t result = mime::mimeGetAddress(&address, &field, index);
    if (result == mime::kErrNoAddress) break;
    const std::string spec = result == mime::kOk ? AddrSpec(address) : "";
    if (spec.empty()) continue;

    const std::string_view separator = list.encoded.empty() ? "" : kAddressSeparator;
    const size_t used = list.encoded.size() + separator.size();
    std::string text = OneLine(address.view());
    if (used + text.size() > limit) text = spec;
    if (used + text.size() > limit) break;
    list.encoded.append(separator).append(text);
    list.addr_specs.push_back(spec);
  }
  return list;
}

std::string MessageReader::Text(size_t limit) const {
  const std::optional<MimeData> part = FindTextPart(MemorySource(message_), 0);
  if (!part) return {};
  std::string start(StartOfTextPart(part->view()));
  if (mime::MimeContentType type{}; mime::mimeGetContentTypeOfPart(&type, &*part) != mime::kOk) {
    start.insert(0, "Content-Type: text/plain\r\n");  // The decoder wants the field.
  }
  Ucs2Sink sink(limit);
  sink.Fill(mime::mimeDecodePart, MemorySource(start));
  return sink.Utf8();
}

bool MessageReader::HasAttachment() const {
  const MimeData whole = MemorySource(message_);
  uint32_t attachments = 0;
  mime::mimeGetNumOfParts(nullptr, &attachments, &whole);
  return attachments > 0;
}

std::string DecodeField(std::string_view value, size_t limit) {
  if (value.empty()) return {};
  Ucs2Sink sink(limit);
  const bool is_utf8 =
      value.find("=?") == std::string_view::npos &&
      sink.Fill(mime::mimeCctConvert, MemorySource(WithinUcs2(value), mime::kCharsetUtf8));
  if (!is_utf8) sink.Fill(mime::mimeDecodeHeader, MemorySource(value));
  return sink.Utf8();
}

}  // namespace orv::service
