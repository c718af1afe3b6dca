#include "mail_client/operations/folder_queries.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

#include "mail_client/mail_folder_entry.h"
#include "mail_client/store/message_row.h"
#include "mail_client/store/search.h"

namespace orv::mail_client {
namespace {

constexpr char kNameColumn[] = "FolderName";
constexpr const char* kListColumns[] = {kNameColumn, "Separator", "Attribute", "NOT_SEEN_COUNT",
                                        "SEEN_COUNT"};
using FolderRow = std::array<const char*, std::size(kListColumns)>;

// The bits of the Attribute column, and what each becomes.
constexpr std::pair<uint32_t, uint32_t> kAttributeBits[] = {
    {0x01, kFolderNoSelect},    {0x02, kFolderMarked},      {0x04, kFolderUnmarked},
    {0x10, kFolderNoInferiors}, {0x20, kFolderHasChildren}, {0x40, kFolderHasNoChildren}};

int32_t ReadFolder(ClientState& client, const FolderRow& row, MailFolderEntry& entry) {
  const auto [name, separator, attribute, unseen, seen] = row;
  client.ResetArena();
  if (const int32_t error = client.FromUtf8(name, entry.name)) return error;
  if (const int32_t error = client.FromUtf8(separator, entry.separator)) return error;
  const uint32_t stored_bits = NumberIn(attribute);
  for (const auto& [stored, reported] : kAttributeBits) {
    if ((stored_bits & stored) != 0) entry.attributes |= reported;
  }
  entry.unseen = NumberIn(unseen);
  entry.total = entry.unseen + NumberIn(seen);
  return kOk;
}

// Confines a search to the folders that match `name`, unless that is empty.
int32_t MatchName(ClientState& client, Search::Operator op, const char* name, Search& search) {
  client.ResetArena();
  std::string_view utf8;
  if (const int32_t error = client.ToUtf8(name, utf8)) return error;
  if (!utf8.empty()) search.Where(kNameColumn, op, utf8);
  return kOk;
}

}  // namespace

FinalReply ExecGetFolderList(ClientState& client, Replier& replier, uint32_t session,
                             const char* parent, int32_t limit, int32_t offset) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (parent == nullptr) return kErrEmptyText;
  if (limit < 0 || offset < 0) return kErrBadArgument;
  Search search(client.session, Search::Table::kFolder, kListColumns);
  if (const int32_t error = MatchName(client, Search::Operator::kLikeTop, parent, search)) {
    return error;
  }
  search.SortBy(kNameColumn, mail_manager::SortOrder::kAscending);
  search.Page(limit, offset);
  if (const int32_t error = search.Run()) return error;

  replier.CountFrom(offset);
  for (FolderRow row; search.NextRow(row);) {
    MailFolderEntry entry;
    if (const int32_t error = ReadFolder(client, row, entry)) return error;
    replier.SendItem(&entry, sizeof(entry));
  }
  return kOk;
}

int32_t ExecFolderExists(ClientState& client, uint32_t session, const char* name) {
  if (!client.IsSession(session) || client.IsEmpty(name)) return 0;
  client.ResetArena();
  std::string_view utf8;
  if (client.ToUtf8(name, utf8) != kOk) return 0;
  return HasRow(client.session, Search::Table::kFolder, kNameColumn, utf8) ? 1 : 0;
}

int32_t ExecGetFolderLastUpdate(ClientState& client, uint32_t session, const char* name,
                                uint64_t* tick) {
  constexpr const char* kColumns[] = {"LastUpdate"};
  if (!client.IsSession(session)) return kErrBadSession;
  if (name == nullptr) return kErrEmptyText;
  if (tick == nullptr) return kErrBadArgument;
  *tick = 0;
  Search search(client.session, Search::Table::kFolder, kColumns);
  if (const int32_t error = MatchName(client, Search::Operator::kEqual, name, search)) return error;
  if (const int32_t error = search.Run()) return search.store_failed() ? kOk : error;
  *tick = std::strtoull(search.NextValue(), nullptr, 0);
  return kOk;
}

}  // namespace orv::mail_client
