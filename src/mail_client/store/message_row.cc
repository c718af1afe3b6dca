#include "mail_client/store/message_row.h"

#include <algorithm>
#include <string_view>

#include "mail_client/text/header_text.h"
#include "oyl/text/ascii.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

enum Column : size_t {
  kUid,
  kDateTime,
  kFrom,
  kSubject,
  kTo,
  kCc,
  kSeen,
  kDeleted,
  kFlags,
  kPreview,
  kAttach,
  kSize,
  kMessageKind,  // The first that only the network-messages account has.
  kTitleId,
  kCommunicationId,
  kTitleName,
  kExpiredDate,
  kGroupId,
  kIconPath,
  kEnvelope,
};

constexpr MessageRow kColumnNames = {"UID",
                                     "DateTime",
                                     "FromEnc",
                                     "Subject",
                                     "ToEnc",
                                     "CcEnc",
                                     "Seen",
                                     "Deleted",
                                     "Flags",
                                     "Preview",
                                     "Attach",
                                     "Size",
                                     "X_GrpMsg_MessageKind",
                                     "X_GrpMsg_TitleID",
                                     "X_GrpMsg_ZQCommunicationID",
                                     "X_GrpMsg_TitleName",
                                     "X_GrpMsg_ExpiredDate",
                                     "GroupId",
                                     "IconPath",
                                     "X_GrpMsg_Envelope"};

// A flag is set when its character of its column is '1'.
struct FlagPlace {
  uint32_t flag;
  Column column;
  size_t position;
};

constexpr FlagPlace kFlagPlaces[] = {
    {wire::kFlagSeen, kSeen, 0},           {wire::kFlagDeleted, kDeleted, 0},
    {wire::kFlagFlagged, kFlags, 1},       {wire::kFlagAnswered, kFlags, 2},
    {wire::kFlagForwarded, kFlags, 3},     {wire::kFlagDraft, kFlags, 4},
    {wire::kFlagAttachmentUsed, kFlags, 5}};

uint32_t FlagsOf(const MessageRow& row) {
  uint32_t flags = 0;
  for (const FlagPlace& place : kFlagPlaces) {
    const std::string_view text = oyl::ViewOf(row[place.column]);
    if (place.position < text.size() && text[place.position] == '1') flags |= place.flag;
  }
  return flags;
}

// Lets through only the failures that are not the row's fault.
int32_t LackOfRoom(int32_t result) {
  return result == kErrArenaFull || result == kErrNoMemory ? result : kOk;
}

int32_t ReadSender(ClientState& client, const char* field, MailMessageInfo& info) {
  MailAddress from;
  const int32_t result = ParseMailAddress(client.arena, client.encoding, oyl::ViewOf(field), from);
  if (result != kOk) return LackOfRoom(result);
  info.fromAddress = from.address;
  info.fromName = from.name;
  return kOk;
}

int32_t ReadAddresses(ClientState& client, const char* field, int32_t& count, uint32_t& stored,
                      std::span<MailAddress> addresses) {
  const std::string_view list = oyl::ViewOf(field);
  count = CountAddresses(list);
  if (count < 0) return LackOfRoom(count);
  for (; stored < std::min<size_t>(count, addresses.size()); ++stored) {
    MailAddress address;
    const int32_t result = ParseListedAddress(client.arena, client.encoding, list, stored, address);
    if (result == kOk) addresses[stored] = address;
    if (const int32_t error = LackOfRoom(result)) return error;
  }
  return kOk;
}

void ReadPlainFields(const MessageRow& row, MailMessageInfo& info) {
  info.uid = row[kUid];
  info.dateTime = row[kDateTime];
  info.flags = FlagsOf(row);
  info.size = NumberIn(row[kSize]);
  info.attachment = NumberIn(row[kAttach]) != 0 ? 1 : 0;
  info.groupId = TextOrNull(row[kGroupId]);
  info.messageKind = NumberIn(row[kMessageKind]);
  info.titleId = TextOrNull(row[kTitleId]);
  info.communicationId = TextOrNull(row[kCommunicationId]);
  info.titleName = TextOrNull(row[kTitleName]);
  info.expiredDate = TextOrNull(row[kExpiredDate]);
  info.envelope = TextOrNull(row[kEnvelope]);
  info.iconPath = TextOrNull(row[kIconPath]);
}

}  // namespace

std::span<const char* const> MessageColumns(const Session& session) {
  return std::span(kColumnNames)
      .first(session.IsNetworkAccount() ? kColumnNames.size() : kMessageKind);
}

int32_t SummariseRow(ClientState& client, const MessageRow& row, MailMessageInfo& info) {
  info = {};
  ReadPlainFields(row, info);
  if (const int32_t error = ReadSender(client, row[kFrom], info)) return error;
  if (const int32_t error = LackOfRoom(client.FromUtf8(row[kSubject], info.subject))) return error;
  if (const int32_t error = ReadAddresses(client, row[kTo], info.toCount, info.toStored, info.to)) {
    return error;
  }
  if (const int32_t error = ReadAddresses(client, row[kCc], info.ccCount, info.ccStored, info.cc)) {
    return error;
  }
  return LackOfRoom(client.FromUtf8(row[kPreview], info.preview));
}

const char* TextOrNull(const char* field) {
  return field == nullptr || *field == '\0' ? nullptr : field;
}

int32_t NumberIn(const char* field) { return oyl::LeadingNumber(oyl::ViewOf(field)); }

}  // namespace orv::mail_client
