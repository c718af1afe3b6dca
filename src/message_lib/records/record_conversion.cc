#include "message_lib/records/record_conversion.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "charset/unicode_chars.h"
#include "message_lib/identity/peer_identity.h"
#include "oyl/text/string_conversion.h"
#include "platform/clock.h"

namespace orv::message_lib {
namespace {

static_assert(sizeof(OrvZqMessageEntry) == 300 && offsetof(OrvZqMessageEntry, date) == 72 &&
              offsetof(OrvZqMessageEntry, senderId) == 88 &&
              offsetof(OrvZqMessageEntry, preview) == 124 &&
              offsetof(OrvZqMessageEntry, expiryDate) == 252 &&
              offsetof(OrvZqMessageEntry, flags) == 268);
static_assert(sizeof(OrvZqMessageEntry::senderId) == sizeof(platform::UserId));

constexpr uint32_t kRowFlags =
    ORV_ZQ_MESSAGE_FLAG_SEEN | ORV_ZQ_MESSAGE_FLAG_DELETED | ORV_ZQ_MESSAGE_FLAG_USED;

struct KindRule {
  int32_t message_kind;
  uint32_t record_type;
  bool names_from_addresses;  // A missing display name is taken from the address.
};
constexpr KindRule kKindRules[] = {
    {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 7, true}, {7, 5, true}, {9, 6, false},
};

KindRule RuleForKind(int32_t message_kind) {
  for (const KindRule& rule : kKindRules) {
    if (rule.message_kind == message_kind) return rule;
  }
  return {message_kind, 0, false};
}

DateTimeValue LocalDate(const char* text) {
  const std::optional<platform::Tick> utc = platform::ParseDateTime(oyl::ViewOf(text));
  const std::optional<platform::Tick> local = utc ? platform::UtcToLocalTick(*utc) : std::nullopt;
  const std::optional<platform::DateTime> time =
      local ? platform::TickToDateTime(*local) : std::nullopt;
  if (!time) return {};
  return {time->year, time->month, time->day, time->hour, time->minute, time->second, 0};
}

bool Widen(const char* text, oyl::OylWString& wide) {
  return oyl::Utf8ToWString(text, &wide) != oyl::kErrNoMemory;
}

bool FillPair(const mail_client::MailAddress& source, const KindRule& rule, AddressPair& pair) {
  std::string_view name = oyl::ViewOf(source.name);
  if (name.empty() && rule.names_from_addresses) {
    static_cast<void>(LocalPart(oyl::ViewOf(source.address), name));
  }
  return pair.Assign(oyl::ViewOf(source.address), name);
}

bool FillList(std::span<const mail_client::MailAddress> source, const KindRule& rule,
              AddressList& list) {
  if (!list.items.Resize(source.size())) return false;
  for (size_t i = 0; i < source.size(); ++i) {
    if (!FillPair(source[i], rule, list.items[i])) return false;
  }
  return true;
}

OrvZqMessageDateTime RowDate(const DateTimeValue& date) {
  const platform::DateTime& time = date.Get();
  return {time.year,
          time.month,
          time.day,
          time.hour,
          time.minute,
          time.second,
          date.GetMillisecond() * DateTimeValue::kMicrosecondsPerMillisecond};
}

// Writes as many whole characters as fit in `out`.
void NarrowInto(std::u16string_view text, std::span<char> out) {
  uint32_t units = 0;
  uint32_t bytes = 0;
  char32_t character = 0;
  while (!text.empty() &&
         charset::Utf16DecodeChar(text.data(), text.size(), &units, &character) == 0 &&
         charset::Utf8EncodeChar(character, out.data(), out.size(), &bytes) == 0) {
    text.remove_prefix(units);
    out = out.subspan(bytes);
  }
}

}  // namespace

bool FillRecord(const mail_client::MailMessageInfo& info, MessageRecord& record) {
  const KindRule rule = RuleForKind(info.messageKind);
  record.date = LocalDate(info.dateTime);
  record.flags = info.flags;
  record.size = info.size;
  record.attachment = info.attachment;
  record.messageKind = static_cast<uint32_t>(info.messageKind);
  record.recordType = rule.record_type;
  record.expiryDate = LocalDate(info.expiredDate);
  return record.messageId.text.Assign(info.uid) &&
         FillPair({info.fromAddress, info.fromName}, rule, record.sender) &&
         Widen(info.subject, record.subject) &&
         FillList(std::span(info.to).first(info.toStored), rule, record.to) &&
         FillList(std::span(info.cc).first(info.ccStored), rule, record.cc) &&
         Widen(info.preview, record.preview) && record.groupId.Assign(info.groupId) &&
         record.titleId.Assign(info.titleId) &&
         record.communicationId.Assign(info.communicationId) &&
         Widen(info.titleName, record.titleName) && record.envelope.Assign(info.envelope) &&
         record.iconPath.Assign(info.iconPath);
}

OrvZqMessageEntry MakeEntryRow(const MessageRecord& record) {
  OrvZqMessageEntry row = {};
  record.messageId.text.view().copy(row.messageId, sizeof(row.messageId) - 1);
  row.date = RowDate(record.date);
  platform::UserId sender = {};
  if (UserIdFromAddress(record.sender.GetAddress(), sender).ok()) {
    std::copy(sender.begin(), sender.end(), row.senderId);
  }
  NarrowInto(record.preview, {row.preview, sizeof(row.preview) - 1});
  row.expiryDate = RowDate(record.expiryDate);
  row.flags = static_cast<uint16_t>(record.flags & kRowFlags);
  return row;
}

}  // namespace orv::message_lib
