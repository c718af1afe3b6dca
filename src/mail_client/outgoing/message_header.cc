#include "mail_client/outgoing/message_header.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "mail_client/results.h"
#include "mail_client/text/formatting.h"
#include "mail_client/text/mime_output.h"
#include "mime/header/address_writer.h"
#include "mime/parts/message_builder.h"
#include "oyl/random.h"
#include "platform/clock.h"

namespace orv::mail_client {
namespace {

// Date, Message-ID, From, To, Cc, Reply-To and Subject.
constexpr size_t kStandardLines = 7;
using HeaderLines = BoundedList<const char*, kStandardLines + OutgoingMessage::kMaxHeaderLines>;

constexpr std::string_view kMessageIdLabel = "Message-ID: ";

// Adds a line of at most 511 characters.
int32_t AddLine(Arena& arena, HeaderLines& lines, const char* format, auto... arguments) {
  oyl::FixedText<512> text;
  if (!Format(text, format, arguments...)) return kErrBadArgument;
  const char* line = arena.Place(text.view());
  if (line == nullptr) return kErrArenaFull;
  lines.Add(line);
  return kOk;
}

uint32_t Random15Bits() { return oyl::Random() & 0x7FFF; }

int32_t AddDateAndId(Arena& arena, std::string_view sender, HeaderLines& lines) {
  const platform::Tick now = platform::CurrentTick();
  const std::optional<platform::DateText> date = platform::FormatMailDate(now);
  if (!date) return kErrFailed;
  if (const int32_t error = AddLine(arena, lines, "Date: %s", date->data())) return error;

  const uint32_t low = Random15Bits();
  const uint32_t high = Random15Bits();
  const char* at_domain = sender.data() + std::min(sender.find('@'), sender.size());
  return AddLine(arena, lines, "%s<%llX.%08X%s>", kMessageIdLabel.data(),
                 static_cast<unsigned long long>(now), low + (high << 16), at_domain);
}

// Adds nothing for an empty list.
int32_t AddAddressLine(Arena& arena, const char* field, std::span<const OutgoingAddress> list,
                       HeaderLines& lines) {
  if (list.empty()) return kOk;
  std::array<const char16_t*, kMaxAddressesPerList> names;
  std::array<const char*, kMaxAddressesPerList> addresses;
  for (size_t i = 0; i < list.size(); ++i) {
    names[i] = list[i].name;
    addresses[i] = list[i].address;
  }
  mime::MimeData written = mime::MemoryDestination(arena.cursor(), arena.remaining());
  if (mime::mimeCreateAddressHeader(&written, names.data(), addresses.data(),
                                    static_cast<uint32_t>(list.size()), field) != mime::kOk) {
    return kErrFailed;
  }
  const char* line = arena.Claim(written.size);
  if (line == nullptr) return kErrArenaFull;
  lines.Add(line);
  return kOk;
}

}  // namespace

int32_t BuildHeader(Arena& arena, const OutgoingMessage& message, mime::MimeData& header,
                    std::string_view& message_id) {
  if (message.sender.address == nullptr) return kErrFailed;
  HeaderLines lines;
  if (const int32_t error = AddDateAndId(arena, message.sender.address, lines)) return error;
  message_id = lines.items().back() + kMessageIdLabel.size();

  const std::pair<const char*, std::span<const OutgoingAddress>> address_fields[] = {
      {"From", std::span(&message.sender, 1)},
      {"To", message.to.items()},
      {"Cc", message.cc.items()},
      {"Reply-To", std::span(&message.reply_to, message.reply_to.address != nullptr ? 1 : 0)}};
  for (const auto& [field, list] : address_fields) {
    if (const int32_t error = AddAddressLine(arena, field, list, lines)) return error;
  }
  if (message.subject_line != nullptr) lines.Add(message.subject_line);
  for (const char* line : message.header_lines.items()) lines.Add(line);

  return MapMimeResult(WriteToArena(arena, header, mime::mimeCreateHeader, lines.items().data(),
                                    static_cast<uint32_t>(lines.items().size())));
}

}  // namespace orv::mail_client
