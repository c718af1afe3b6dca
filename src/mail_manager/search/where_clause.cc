#include "mail_manager/search/where_clause.h"

#include <algorithm>
#include <array>

#include "mail_manager/diagnostics.h"
#include "oyl/text/ascii.h"

namespace orv::mail_manager {
namespace {

struct OperatorForm {
  const char* name = "";
  std::string_view sql = {};
  std::string_view prefix = {};  // Of the bound value,
  std::string_view suffix = {};  // as is this.
};

// In the order of Operator.
constexpr std::array<OperatorForm, 12> kOperators = {{
    {"=", "="},
    {"<>", "<>"},
    {"like", "like", "%", "%"},
    {"like_top", "like", "", "%"},
    {"like_end", "like", "%", ""},
    {"not_like", "not like", "%", "%"},
    {"is", "is"},
    {"is_not", "is not"},
    {">", ">"},
    {">=", ">="},
    {"<", "<"},
    {"<=", "<="},
}};

constexpr std::string_view kFlagPrefix = "Flags.";

// In the order of their characters in the column Flags.
constexpr std::array<std::string_view, 6> kLetterFlags = {
    "NEW", "FLAGGED", "ANSWERED", "FORWARDED", "DRAFT", "ATTACHMENT_USED"};
constexpr std::string_view kAnyFlags = "______";
static_assert(kAnyFlags.size() == kLetterFlags.size());

// An unknown operator has an empty form, which makes the query fail.
OperatorForm getOperator(Operator op) {
  const auto index = static_cast<size_t>(op);
  if (index < kOperators.size()) return kOperators[index];
  ORV_MSGS_ERROR("Unknown Operator %d", static_cast<int>(op));
  return {};
}

void AppendOrdinary(Dialect dialect, std::string_view column, const Comparison& comparison,
                    Query& query) {
  const OperatorForm form = getOperator(comparison.op);
  query << column << ' ' << form.sql << ' ';
  if (comparison.op == Operator::kIs || comparison.op == Operator::kIsNot) {
    query << "NULL";
  } else if (comparison.value.empty()) {
    query << (dialect == Dialect::kManager ? "''" : "NULL");
  } else {
    const bool names_folder = dialect == Dialect::kManager && column == "FolderName";
    const std::string_view value =
        names_folder ? StoredFolderName(comparison.value) : comparison.value;
    query << Bound{value, form.prefix, form.suffix};
  }
}

MsgsResult AppendLetterFlag(std::string_view flag, const Comparison& comparison, Query& query) {
  const size_t place =
      std::find(kLetterFlags.begin(), kLetterFlags.end(), flag) - kLetterFlags.begin();
  if (place == kLetterFlags.size()) {
    ORV_MSGS_ERROR("invalid flag name. (%.*s)", static_cast<int>(flag.size()), flag.data());
    return MsgsResult::kInvalidArgument;
  }
  const Operator op = comparison.op;
  const bool matching = op == Operator::kEqual || op == Operator::kLike;
  if (!matching && op != Operator::kNotEqual && op != Operator::kNotLike) {
    ORV_MSGS_ERROR("The operator not supported was handled. (%s)", getOperator(op).name);
    return MsgsResult::kNotSupported;
  }
  query << (matching ? "Flags like " : "Flags not like ")
        << Bound{comparison.value, kAnyFlags.substr(0, place), kAnyFlags.substr(place + 1)};
  return MsgsResult::kSuccess;
}

MsgsResult AppendComparison(Dialect dialect, const Comparison& comparison, Query& query) {
  std::string_view column = comparison.column;
  if (column.starts_with(kFlagPrefix)) {
    const std::string_view flag = column.substr(kFlagPrefix.size());
    if (flag != "SEEN" && flag != "DELETED") return AppendLetterFlag(flag, comparison, query);
    column = flag == "SEEN" ? "Seen" : "Deleted";
  }
  AppendOrdinary(dialect, column, comparison, query);
  return MsgsResult::kSuccess;
}

}  // namespace

MsgsResult createWhere(const WhereStyle& style, std::string_view account,
                       const ComparisonGroups& groups, Query& query) {
  if (account.empty() && groups.empty()) return MsgsResult::kSuccess;
  query << (style.where_already ? " AND " : " WHERE ");
  Separator conjunction(" AND ");
  if (!account.empty()) {
    query << conjunction.Next() << style.alias << "Account = " << Bound{account};
  }
  for (const auto& group : groups) {
    query << conjunction.Next() << '(';
    Separator disjunction(" OR ");
    for (const Comparison& comparison : group) {
      query << disjunction.Next() << style.alias;
      const MsgsResult result = AppendComparison(style.dialect, comparison, query);
      if (result != MsgsResult::kSuccess) return result;
    }
    query << ')';
  }
  return MsgsResult::kSuccess;
}

// Compares in place, which spares a toUpperString copy and its way of failing.
std::string_view StoredFolderName(std::string_view name) {
  constexpr std::string_view kInbox = "INBOX";
  return oyl::EqualsIgnoringCase(name, kInbox) ? kInbox : name;
}

}  // namespace orv::mail_manager
