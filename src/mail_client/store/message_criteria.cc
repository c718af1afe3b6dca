#include "mail_client/store/message_criteria.h"

#include <iterator>
#include <string_view>

#include "mail_client/text/conversion.h"

namespace orv::mail_client {
namespace {

using Operator = Search::Operator;

constexpr char kUidAsText[] = "UID";

// By SortCode.
constexpr const char* kSortColumns[] = {"DateTime", "From_",    "Subject",
                                        "Seen",     kUidAsText, "RecvDate"};

// By FilterField.
constexpr const char* kFilterColumns[] = {"Subject",
                                          "From_",
                                          "To_",
                                          "Cc",
                                          "DateTime",
                                          "Seen",
                                          kUidAsText,
                                          "X_GrpMsg_MessageKind",
                                          "X_GrpMsg_TitleID",
                                          "X_GrpMsg_ZQCommunicationID",
                                          "X_GrpMsg_TitleName",
                                          "X_GrpMsg_ExpiredDate",
                                          "X_GrpMsg_Envelope",
                                          "Flags.ATTACHMENT_USED"};

// By Comparison.
constexpr Operator kOperators[] = {
    Operator::kLike,    Operator::kNotLike,    Operator::kEqual,   Operator::kNotEqual,
    Operator::kLikeTop, Operator::kLikeEnd,    Operator::kGreater, Operator::kGreaterOrEqual,
    Operator::kLess,    Operator::kLessOrEqual};

// Only the UIDs of a POP account are not numbers.
const char* ListingUidColumn(const Session& session) {
  return session.pop ? kUidAsText : "cast(UID as int)";
}

}  // namespace

int32_t AddSortKeys(const Session& session, std::span<const MailSortKey> keys, Search& search) {
  if (keys.empty()) search.SortBy("RecvDate", mail_manager::SortOrder::kDescending);
  for (const MailSortKey& key : keys) {
    const auto code = static_cast<size_t>(key.code);
    if (code >= std::size(kSortColumns) || key.order > SortOrder::kDescending) return kErrFailed;
    search.SortBy(key.code == SortCode::kUid ? ListingUidColumn(session) : kSortColumns[code],
                  static_cast<mail_manager::SortOrder>(key.order));
  }
  return kOk;
}

int32_t AddFilters(ClientState& client, std::span<const MailParamEntry> filters, QueryKind kind,
                   Search& search) {
  client.ResetArena();
  for (const MailParamEntry& filter : filters) {
    const auto field = static_cast<size_t>(filter.field);
    const auto comparison = static_cast<size_t>(filter.comparison);
    if (field >= std::size(kFilterColumns) || comparison >= std::size(kOperators)) {
      return kind == QueryKind::kListing ? kErrFailed : kErrBadArgument;
    }
    const char* column = filter.field == FilterField::kUid && kind == QueryKind::kListing
                             ? ListingUidColumn(client.session)
                             : kFilterColumns[field];

    if (!EndsInside(filter.value, client.encoding)) return kErrBadArgument;
    client.ResetArena();
    std::string_view value;
    if (const int32_t error = client.ToUtf8(filter.value.c_str(), value)) return error;

    if (&filter == filters.data() || filter.connector == Connector::kNewGroup) {
      search.Where(column, kOperators[comparison], value);
    } else if (filter.connector == Connector::kSameGroup) {
      search.Or(column, kOperators[comparison], value);
    } else {
      search.Instead(column, kOperators[comparison], value);
    }
  }
  return kOk;
}

}  // namespace orv::mail_client
