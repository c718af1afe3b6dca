/*
 * Asks SQLite for its query plans and checks that the message table's indexes serve the common
 * listings, counts and lookups. A plan with SCAN reads a whole table or index, and one with B-TREE
 * sorts rows in a temporary structure.
 */
#include <gmock/gmock.h>

#include <string>

#include "support/database.h"

namespace orv::mail_manager {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(Schema, ListingsAndLookupsNeitherSortNorScan) {
  const std::string entries =
      "FROM Mail WHERE Deleted = 0 AND X_GrpMsg_ZQCommunicationID = 'id' AND X_GrpMsg_MessageKind "
      "= "
      "7 AND To_ like '%a%' AND Flags like '_____0' AND (X_GrpMsg_ExpiredDate = '' OR "
      "X_GrpMsg_ExpiredDate > 'now') AND FolderID = 1";
  const std::pair<std::string, const char*> cases[] = {
      {"SELECT * " + entries + " ORDER BY DateTime DESC,ROWID ASC", "INDEX MailByDate"},
      {"SELECT COUNT(*) " + entries + " AND Seen = 0", "COVERING INDEX MailByDate"},
      {"SELECT * FROM Mail WHERE Deleted = 0 AND FolderID = 1 ORDER BY RecvDate DESC,ROWID ASC",
       "INDEX MailByArrival"},
      {"SELECT * FROM Mail WHERE Deleted = 0 AND UID = '7' AND FolderID = 1 "
       "ORDER BY RecvDate DESC,ROWID ASC",
       "(UID=? AND FolderID=?)"}};
  test::Database database;
  for (const auto& [query, index] : cases) {
    EXPECT_THAT(database.Run("EXPLAIN QUERY PLAN " + query + ";"),
                AllOf(HasSubstr(index), Not(HasSubstr("SCAN")), Not(HasSubstr("B-TREE"))))
        << query;
  }
}

}  // namespace
}  // namespace orv::mail_manager
