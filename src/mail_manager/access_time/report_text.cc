/*
 * Turns the result of a search over the mail table into the report text for the service.
 * BuildAccessTimeRequest settles which columns give the UID and the folder, walks a private copy
 * of the CSV result to add a line for each usable row, and puts a chunk count in front when the
 * text outgrows one chunk. A search with nothing to report leaves the report empty and still
 * answers true, so a caller has to look at both.
 */
#include "mail_manager/access_time/report_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "mail_manager/csv.h"
#include "mail_manager/diagnostics.h"
#include "oyl/text/text_builder.h"

namespace orv::mail_manager {
namespace {

// Where the rows of a search say which message they are.
struct HitColumns {
  size_t uid = 0;
  size_t folder_id = 0;
  std::string_view common_folder_id;  // When not empty, it holds for every row.
};

// A folder ID that FolderIdOf() finds in the conditions wins, even when the rows have a folder
// column too. The session's folder is asked for only when neither source exists. Without a UID
// column or any folder there is nothing to report.
std::optional<HitColumns> FindHitColumns(const SelectRecord& record, const MsgsSession& session) {
  const auto& select = record.select;
  // A column that was not selected gets the index select.size(), which the checks below take as
  // absent.
  const auto index_of = [&](std::string_view column) -> size_t {
    return std::find(select.begin(), select.end(), column) - select.begin();
  };
  HitColumns columns = {index_of(kUidColumn), index_of(kFolderIdColumn),
                        FolderIdOf(record.conditions).value_or("")};
  const bool rows_name_folder = columns.folder_id < select.size();
  if (!rows_name_folder && columns.common_folder_id.empty()) {
    columns.common_folder_id = session.FolderId(MsgsFunction::kCache);
  }
  if (columns.uid == select.size() || (!rows_name_folder && columns.common_folder_id.empty())) {
    debugPrint("UID or FolderID not found.");
    return std::nullopt;
  }
  return columns;
}

// A value with a line break would add lines of its own to the report.
bool FitsOneLine(std::string_view value) { return value.find_first_of(kLineEnd) == value.npos; }

// Answers whether there was any hit.
bool AppendHits(char* rows, size_t field_count, const HitColumns& columns, oyl::TextBuilder& text) {
  bool any = false;
  std::array<const char*, kMaxSelectColumns> fields;
  while (*rows != '\0') {
    // The fields point into the row, which is cut up in place. The count of selected columns must
    // not exceed kMaxSelectColumns, the size of the array.
    rows = parseCsvLine(rows, std::span(fields).first(field_count));
    const std::string_view uid = oyl::ViewOf(fields[columns.uid]);
    const std::string_view folder_id = columns.common_folder_id.empty()
                                           ? oyl::ViewOf(fields[columns.folder_id])
                                           : columns.common_folder_id;
    if (!FitsOneLine(uid) || !FitsOneLine(folder_id)) continue;
    text << "AT " << folder_id << ',' << uid << kLineEnd;
    any = true;
  }
  return any;
}

// Empty for a kind that keeps no access times.
std::string_view NameOf(MsgsFunction kind) {
  switch (kind) {
    case MsgsFunction::kMailBox:
      return "MailBox";
    case MsgsFunction::kCache:
      return "Cache";
    case MsgsFunction::kVunMail:
      return "VunMail";
    default:
      ORV_MSGS_ERROR("its not target db. [si.function=%d]", static_cast<int>(kind));
      return {};
  }
}

// The line counts towards the chunks that it announces.
bool AnnounceChunks(std::string_view text, oyl::OylString& report) {
  // Starts at 2 because only a text longer than one chunk gets here. If a chunk held 100
  // characters, a text of 195 and the 10 of "PACKET 2" with its line end would make 205, more than
  // 200, so the line becomes "PACKET 3". A builder that has failed also ends the loop.
  for (size_t chunks = 2;; ++chunks) {
    oyl::TextBuilder whole;
    whole << "PACKET " << chunks << kLineEnd;
    if (whole.view().size() + text.size() <= chunks * kChunkLength || !whole.ok()) {
      return (whole << text).Finish(report);
    }
  }
}

}  // namespace

bool BuildAccessTimeRequest(const SelectRecord& record, const MsgsSession& session,
                            oyl::OylString& report) {
  if (record.table != kMailTable || session.result().empty()) return true;
  const std::optional<HitColumns> columns = FindHitColumns(record, session);
  if (!columns) return true;

  // Parsing writes NULs into the text, and the session's result must stay as it is. The copy has
  // to outlive AppendHits, whose fields point into it.
  oyl::OylString copy;
  char* rows = copy.Assign(session.result().view()) ? FirstCsvRow(copy.data()) : nullptr;
  const std::string_view kind = NameOf(record.function);
  if (rows == nullptr || kind.empty() || !FitsOneLine(record.account)) return false;

  oyl::TextBuilder text;
  if (!record.account.empty()) text << "ACCOUNT " << record.account << kLineEnd;
  text << "FUNCTION " << kind << kLineEnd;
  // Rows that were skipped do not count, so a result made up of such rows alone sends nothing.
  if (!AppendHits(rows, record.select.size(), *columns, text)) {
    debugPrint("SELECT COUNT = 0.");
    return true;
  }
  if (text.ok() && text.view().size() > kChunkLength) return AnnounceChunks(text.view(), report);
  return text.Finish(report);
}

}  // namespace orv::mail_manager
