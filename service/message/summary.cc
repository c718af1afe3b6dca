#include "service/message/summary.h"

#include <algorithm>
#include <set>

#include "oyl/text/ascii.h"
#include "service/message/message_reader.h"

namespace orv::service {
namespace {

constexpr size_t kMaxSubjectBytes = 512;
constexpr size_t kMaxPreviewBytes = 256;
constexpr size_t kMaxAddressListBytes = 768;
constexpr size_t kMaxAddresses = 24;
constexpr size_t kMaxNetworkFieldBytes = 255;  // As much as a filter's value holds.

constexpr int64_t kDefaultKind = 7;

std::string DateOf(const std::string& field) {
  const std::optional<platform::Tick> tick = platform::ParseDateTime(field);
  return tick ? DateColumn(*tick) : "";
}

AddressColumns ColumnsOf(const AddressList& list) {
  return {list.encoded, DecodeField(list.encoded, kMaxAddressListBytes)};
}

bool Mentions(std::string_view text, std::string_view address) {
  const auto same = [](char a, char b) { return oyl::ToUpper(a) == oyl::ToUpper(b); };
  return std::search(text.begin(), text.end(), address.begin(), address.end(), same) != text.end();
}

// In byte order and without duplicates, as the client asks for a group.
std::string MemberList(std::initializer_list<const AddressList*> lists) {
  std::set<std::string> members;
  for (const AddressList* list : lists) {
    members.insert(list->addr_specs.begin(), list->addr_specs.end());
  }
  std::string joined;
  for (const std::string& member : members) joined.append(joined.empty() ? "" : ",").append(member);
  return joined;
}

// The 64-bit FNV-1a hash, so that a group needs no look-up and keeps its id for ever.
std::string GroupIdOf(std::string_view members) {
  constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325;
  constexpr uint64_t kPrime = 0x100000001B3;
  uint64_t hash = kOffsetBasis;
  for (const unsigned char byte : members) hash = (hash ^ byte) * kPrime;
  return std::to_string(hash);
}

NetworkColumns ReadNetworkColumns(const MessageReader& reader, const platform::Profile& user,
                                  const std::string& members) {
  const auto text = [&](const char* name) {
    return DecodeField(reader.Field(name), kMaxNetworkFieldBytes);
  };
  const std::string kind = text("X-GrpMsg-MessageKind");
  const std::string communication_id = text("X-GrpMsg-ZQCommunicationID");
  return {.kind = kind.empty() ? kDefaultKind : oyl::LeadingNumber(kind),
          .title_id = text("X-GrpMsg-TitleID"),
          .communication_id = communication_id.empty() ? user.communication_id : communication_id,
          .title_name = text("X-GrpMsg-TitleName"),
          .expiry_date = DateOf(reader.Field("X-GrpMsg-ExpiredDate")),
          .envelope = text("X-GrpMsg-Envelope"),
          .group_id = members.empty() ? "" : GroupIdOf(members),
          .group_members = members};
}

}  // namespace

Summary Summarize(std::string_view message, const std::optional<platform::Profile>& user) {
  const MessageReader reader(message);
  const AddressList from = reader.Addresses("From", 1, kMaxAddressListBytes);
  const AddressList to = reader.Addresses("To", kMaxAddresses, kMaxAddressListBytes);
  const AddressList cc = reader.Addresses("Cc", kMaxAddresses, kMaxAddressListBytes);
  Summary summary = {.date = DateOf(reader.Field("Date")),
                     .arrival = DateColumn(platform::CurrentTick()),
                     .subject = DecodeField(reader.Field("Subject"), kMaxSubjectBytes),
                     .preview = reader.Text(kMaxPreviewBytes),
                     .from = ColumnsOf(from),
                     .to = ColumnsOf(to),
                     .cc = ColumnsOf(cc),
                     .has_attachment = reader.HasAttachment(),
                     .size = static_cast<int64_t>(message.size()),
                     .network = {}};
  if (summary.date.empty()) summary.date = summary.arrival;
  if (!user) return summary;

  summary.network = ReadNetworkColumns(reader, *user, MemberList({&from, &to, &cc}));
  // The library lists only what is addressed to the user, so the cut must not lose that address.
  const std::string address = AddressOf(*user);
  if (!Mentions(summary.to.decoded, address) &&
      Mentions(reader.Field("To", mime::kAllFields), address)) {
    summary.to.decoded.append(", ").append(address);
  }
  return summary;
}

std::string DateColumn(platform::Tick tick) {
  const std::optional<platform::DateText> text = platform::FormatDateTime(tick);
  return text ? text->data() : "";
}

std::string AddressOf(const platform::Profile& user) {
  return std::string(user.online_id) + "@" + user.domain;
}

}  // namespace orv::service
