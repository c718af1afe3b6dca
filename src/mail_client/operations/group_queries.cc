#include "mail_client/operations/group_queries.h"

#include <array>
#include <iterator>
#include <string_view>

#include "mail_client/mail_group_entry.h"
#include "mail_client/store/message_row.h"
#include "mail_client/store/search.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

constexpr const char* kIdColumn[] = {"GroupId"};
constexpr const char* kListColumns[] = {"GroupId",        "GroupName",     "LastUpdate",
                                        "MemberList",     "GroupType",     "AvatarURL",
                                        "NOT_SEEN_COUNT", "MESSAGES_COUNT"};
using GroupRow = std::array<const char*, std::size(kListColumns)>;

bool IsNetworkSession(const ClientState& client, uint32_t session) {
  return client.IsSession(session) && client.session.IsNetworkAccount();
}

int32_t ReadGroup(ClientState& client, const GroupRow& row, MailGroupEntry& entry) {
  const auto [id, name, last_update, members, type, avatar_url, unseen, messages] = row;
  entry.groupId = TextOrNull(id);
  entry.memberList = TextOrNull(members);
  entry.lastUpdate = TextOrNull(last_update);
  entry.groupType = TextOrNull(type);
  entry.avatarUrl = TextOrNull(avatar_url);
  entry.messageCount = NumberIn(messages);
  entry.unseenCount = NumberIn(unseen);
  client.ResetArena();
  return client.FromUtf8(name, entry.groupName);
}

// Answers `not_found` when there is no row.
int32_t FindGroupId(ClientState& client, Search& search, int32_t not_found, const char*& group_id) {
  if (const int32_t error = search.Run()) return error;
  client.ResetArena();
  if (search.rows().empty()) return not_found;
  group_id = client.arena.Place(search.NextValue());
  return group_id != nullptr ? kOk : kErrArenaFull;
}

}  // namespace

FinalReply ExecGetGroupList(ClientState& client, Replier& replier, uint32_t session, int32_t limit,
                            int32_t offset) {
  return ExecGetGroupListEx(client, replier, session, 0, nullptr, limit, offset);
}

FinalReply ExecGetGroupListEx(ClientState& client, Replier& replier, uint32_t session,
                              int32_t relative_count, const char* relative_uid, int32_t limit,
                              int32_t offset) {
  if (!IsNetworkSession(client, session)) return kErrBadSession;
  if (limit < 0 || offset < 0) return kErrBadArgument;
  Search search(client.session, Search::Table::kGroup, kListColumns);
  search.Page(limit, offset);
  search.SortBy("LastUpdate", mail_manager::SortOrder::kDescending);
  if (const int32_t error = search.RunOverGroups({relative_count, relative_uid})) return error;

  for (GroupRow row; search.NextRow(row);) {
    MailGroupEntry entry;
    if (const int32_t error = ReadGroup(client, row, entry)) return error;
    replier.SendItem(&entry, sizeof(entry));
  }
  return kOk;
}

int32_t ExecGetMessageGroupId(ClientState& client, uint32_t session, const char* uid,
                              const char** group_id) {
  if (!IsNetworkSession(client, session)) return kErrBadSession;
  if (!IsSearchableUid(uid)) return kErrBadUid;
  if (group_id == nullptr) return kErrBadArgument;
  *group_id = nullptr;
  Search search(client.session, Search::Table::kMail, kIdColumn);
  search.Where("UID", Search::Operator::kEqual, uid);
  return FindGroupId(client, search, kErrBadUid, *group_id);
}

int32_t ExecGetGroupIdByMembers(ClientState& client, uint32_t session, const char* const* names,
                                int32_t name_count, const char** group_id) {
  if (!IsNetworkSession(client, session)) return kErrBadSession;
  if (names == nullptr || name_count < 1 || group_id == nullptr) return kErrBadArgument;
  *group_id = nullptr;
  Search search(client.session, Search::Table::kGroup, kIdColumn);
  mail_manager::MsgsHandle store = client.session.store.get();
  if (mail_manager::createGroupMember(store, names, name_count) !=
      mail_manager::MsgsResult::kSuccess) {
    return kErrFailed;
  }
  search.Where("MemberList", Search::Operator::kEqual,
               oyl::ViewOf<char>(mail_manager::orvMsgsGetResult(store)));
  return FindGroupId(client, search, kErrFailed, *group_id);
}

}  // namespace orv::mail_client
