/*
 * Checks searching from the written condition to the rows returned. The first tests turn
 * conditions into SQL and compare the clause with its bound values; the others run requests on a
 * prepared database and read the result text. Windows around a message and positions in a listing
 * must agree with the order of that listing, so the messages are numbered by age and the expected
 * lists can be worked out by hand. The last test bounds how much of the file a request reads.
 */
#include <climits>

#include "mail_manager/search/search_condition.h"
#include "mail_manager/search/where_clause.h"
#include "store_fixture.h"

namespace orv::mail_manager {
namespace {

using enum MsgsResult;
using enum Operator;
using enum SortOrder;

class SearchTest : public StoreTest {
 protected:
  // The clause, then each bound value after a "|".
  static std::string Where(const WhereStyle& style, const char* account, const Terms& terms) {
    // The outer list of terms is joined with AND and each inner list with OR. Values are collected
    // as binds, so they appear behind the clause and not inside it.
    const auto info = Request{.where = terms}.Record();
    ComparisonGroups groups;
    Query query;
    EXPECT_TRUE(AddGroups(info->conditions, groups));
    EXPECT_EQ(createWhere(style, account, groups, query), kSuccess);
    std::string text(query.sql());
    for (const oyl::OylString& bind : query.binds()) text += "|" + std::string(bind.view());
    return text;
  }

  // Newest first, a negative count takes messages listed after the given one, which are older, and
  // a positive count takes those before it, which are newer.
  std::string Window(int32_t count, const char* uid) {
    const Request newest_first = {.sort = {{"RecvDate", kDescending}}};
    return RowsAfter(orvMsgsSearchMailGroup(handle_, newest_first.Record().get(), count, uid));
  }

  // The position, or the failure as a negative number.
  int32_t Position(const char* uid, const char* column, SortOrder order, const Terms& terms = {}) {
    // Zero is a real position, the top of the list, so failures are negated to keep them apart.
    // The account matches no message and must have no effect on this kind.
    const auto info = std::make_unique<guoInfo>();
    info->account.AssignCut("ignored for the network messages");
    info->uid.AssignCut(uid);
    Fill(info->conditions, terms);
    info->sort.column.AssignCut(column);
    info->sort.order = order;
    int32_t position = 0;
    const MsgsResult result = getUidOffset(handle_, info.get(), position);
    return result == kSuccess ? position : -static_cast<int32_t>(result);
  }
};

TEST_F(SearchTest, BothDialectsWriteEachOperatorAlike) {
  const std::pair<Term, const char*> cases[] = {
      {{"C", kEqual, "v"}, "C = ?)|v"},
      {{"C", kNotEqual, "v"}, "C <> ?)|v"},
      {{"C", kLike, "v"}, "C like ?)|%v%"},
      {{"C", kLikeTop, "v"}, "C like ?)|v%"},
      {{"C", kLikeEnd, "v"}, "C like ?)|%v"},
      {{"C", kNotLike, "v"}, "C not like ?)|%v%"},
      {{"C", kIs, "v"}, "C is NULL)"},
      {{"C", kIsNot, ""}, "C is not NULL)"},
      {{"C", kGreater, "v"}, "C > ?)|v"},
      {{"C", kGreaterOrEqual, "v"}, "C >= ?)|v"},
      {{"C", kLess, "v"}, "C < ?)|v"},
      {{"C", kLessOrEqual, "v"}, "C <= ?)|v"},
      {{"Flags.SEEN", kGreater, "0"}, "Seen > ?)|0"},
      {{"Flags.DELETED", kEqual, "1"}, "Deleted = ?)|1"},
      {{"Flags.NEW", kLike, "1"}, "Flags like ?)|1_____"},
      {{"Flags.FLAGGED", kEqual, "1"}, "Flags like ?)|_1____"},
      {{"Flags.ANSWERED", kNotEqual, "1"}, "Flags not like ?)|__1___"},
      {{"Flags.FORWARDED", kNotLike, "1"}, "Flags not like ?)|___1__"},
      {{"Flags.DRAFT", kEqual, "0"}, "Flags like ?)|____0_"},
      {{"Flags.ATTACHMENT_USED", kEqual, "0"}, "Flags like ?)|_____0"},
  };
  for (const Dialect dialect : {Dialect::kManager, Dialect::kCommon}) {
    for (const auto& [term, expected] : cases) {
      EXPECT_EQ(Where({dialect}, "", {{term}}), std::string(" WHERE (") + expected);
    }
    EXPECT_EQ(Where({dialect}, "", {}), "");
  }
}

TEST_F(SearchTest, TheDialectsDifferInEmptyValuesAndTheInbox) {
  // An empty value is written into the clause and takes no bind, so the binds go straight from the
  // account to the folder name. Only the first dialect turns Inbox into INBOX.
  const Terms terms = {{{"A", kEqual, ""}, {"FolderName", kLikeTop, "Inbox"}},
                       {{"B", kEqual, "0"}}};
  EXPECT_EQ(Where({Dialect::kManager}, "x", terms),
            " WHERE Account = ? AND (A = '' OR FolderName like ?) AND (B = ?)|x|INBOX%|0");
  // The last setting makes the clause continue an existing one with AND in place of WHERE, and the
  // prefix goes before each column.
  EXPECT_EQ(Where({Dialect::kCommon, "F.", true}, "x", terms),
            " AND F.Account = ? AND (F.A = NULL OR F.FolderName like ?) AND (F.B = ?)|x|Inbox%|0");
}

TEST_F(SearchTest, AnswersWithCountHeaderAndEscapedRows) {
  EXPECT_EQ(Search({.select = {"UID", "Size"}}), kSuccess);
  // No match is a success with both head lines. Here the header's line end closes the text, while
  // a text with rows has none after the last row.
  EXPECT_EQ(Result(), "COUNT 0\r\nUID,Size\r\n");

  db_.Insert("Mail", {{"FolderID", "1"}, {"UID", "7"}, {"Subject", "a,\"b\"\r\n"}, {"Size", "12"}});
  db_.Insert("Mail", {{"FolderID", "1"}, {"UID", "8"}, {"IconPath", "mail/8.png"}});
  EXPECT_EQ(Search({.select = {"Subject", "Size", "IconPath"}}), kSuccess);
  // The header repeats the expression that was queried, not the name in the request. A subject
  // with a comma, quotes or a line break is quoted, so its line break does not end the row.
  EXPECT_EQ(Result(),
            "COUNT 2\r\nSubject,Size,replace(IconPath,'mail/','appdata0:')\r\n"
            "\"a,\"\"b\"\"\r\n\",12,\r\n,0,appdata0:8.png");
  orvMsgsFreeResult(handle_);
  EXPECT_EQ(orvMsgsGetResult(handle_), nullptr);
}

TEST_F(SearchTest, SortsPagesAndKeepsToTheSelectedFolder) {
  db_.AddMessages(kInbox, 4);
  db_.AddMessages(2, 1);
  db_.Run("UPDATE Mail SET Seen = 1 WHERE UID IN ('2', '4')");
  EXPECT_EQ(Find({}), "1 2 3 4 1");
  ASSERT_EQ(Select("INBOX"), kSuccess);
  // Ties keep the order of insertion: 2 and 4 are seen, 1 and 3 are not.
  EXPECT_EQ(Find({.sort = {{"Seen", kDescending}}}), "2 4 1 3");
  // Unseen first and newest first gives 3 1 4 2; skipping one and taking two leaves 1 4.
  EXPECT_EQ(
      Find({.sort = {{"Seen", kAscending}, {"DateTime", kDescending}}, .limit = 2, .offset = 1}),
      "1 4");
  // A condition on FolderID takes the place of the selected folder. If both applied, nothing would
  // match.
  EXPECT_EQ(Find({.where = {{{"FolderID", kEqual, "2"}}}}), "1");
  EXPECT_EQ(Find({.where = {{{"UID", kEqual, "x' OR '1'='1"}}}}), "");
  // An empty name clears the selection, so messages of both folders count again.
  ASSERT_EQ(Select(""), kSuccess);
  EXPECT_EQ(Find({.select = {"COUNT(*)"}}), "5");
}

TEST_F(SearchTest, UsesEveryPlaceOfAFullRecord) {
  db_.AddMessages(kInbox, 3);
  // The record is filled so that losing its last entry anywhere shows. Without the last condition
  // of the last group message 3 is missing, without that group message 2 appears, and without the
  // third sort key 1 comes before 3.
  Request full = {.select = std::vector<std::string>(kMaxSelectColumns, "Seen"),
                  .where = Terms(kMaxConditionGroups, {kMaxGroupConditions, {"UID", kEqual, "1"}}),
                  .sort = {{"Seen", kAscending}, {"Size", kAscending}, {"UID", kDescending}}};
  full.select.back() = "UID";
  for (auto& group : full.where) group.back() = {"UID", kGreater, "0"};
  full.where.back().back() = {"UID", kEqual, "3"};
  ASSERT_EQ(Select("INBOX"), kSuccess);
  EXPECT_THAT(Find(full), testing::MatchesRegex("(0,){24}3 (0,){24}1"));
}

TEST_F(SearchTest, MinUidPassesOverFolderMarks) {
  EXPECT_EQ(Find({.select = {"MIN_UID"}}), "-1");
  // Compared as text, 100 would come before 23, so the answer shows a numeric minimum. The mark "F
  // ID 1" is no number and must not count as zero. With no messages the answer is -1.
  for (const char* uid : {"F ID 1", "100", "23"}) {
    db_.Insert("Mail", {{"FolderID", "1"}, {"UID", uid}});
  }
  EXPECT_EQ(Find({.select = {"MIN_UID"}}), "23");
}

TEST_F(SearchTest, CountsTheMessagesOfEachFolder) {
  db_.AddFolder(2, "Empty");
  db_.AddFolder(3, "Foreign", "bob");
  db_.AddMessages(kInbox, 3);
  db_.Run("UPDATE Mail SET Seen = 1 WHERE UID = '2'");
  // Folders without messages keep their row with zero counts, and an empty account lists the
  // folders of each owner.
  Request request = {.select = {"FolderName", "SEEN_COUNT", "NOT_SEEN_COUNT"},
                     .sort = {{"FolderName", kAscending}},
                     .table = Table::kFolder};
  EXPECT_EQ(Search(request), kSuccess);
  EXPECT_EQ(Result(),
            "COUNT 3\r\nFolderName,SEEN_COUNT,NOT_SEEN_COUNT\r\n"
            "Empty,0,0\r\nForeign,0,0\r\nINBOX,1,2");
  request.account = "bob";
  EXPECT_EQ(Find(request), "Foreign,0,0");
}

TEST_F(SearchTest, ARefusedSearchLeavesNoResult) {
  const std::pair<Request, MsgsResult> cases[] = {
      {{.select = {}}, kInvalidArgument},
      {{.where = {{{"Flags.UNHEARD", kEqual, "1"}}}}, kInvalidArgument},
      {{.where = {{{"Flags.NEW", kGreater, "0"}}}}, kNotSupported},
      {{.where = {{{"UID", static_cast<Operator>(12), "1"}}}}, kQueryFailed},
      {{.select = {"NoSuchColumn"}}, kQueryFailed},
      {{.function = MsgsFunction::kCache}, kQueryFailed},
      {{.function = MsgsFunction::kConfig}, kError},
  };
  for (const auto& [request, expected] : cases) {
    // A good search comes first so that a result is there to be lost; otherwise a null result
    // would prove nothing.
    ASSERT_EQ(Search({}), kSuccess);
    EXPECT_EQ(Search(request), expected);
    EXPECT_EQ(orvMsgsGetResult(handle_), nullptr);
    EXPECT_EQ(orvMsgsSearchMailGroup(handle_, request.Record().get(), 0, nullptr), expected);
  }
  EXPECT_EQ(Search({.table = static_cast<Table>(-1)}), kQueryFailed);
}

TEST_F(SearchTest, CountsTheMessagesOfEachGroup) {
  db_.AddMessages(kInbox, 5);
  db_.Run(
      "UPDATE Mail SET GroupId = iif(Id <= 3, 'old', 'new'), Seen = (Id = 1);"
      "INSERT INTO VunGroup(GroupId, MemberList, LastUpdate) VALUES"
      " ('old', 'a,b', '1'), ('new', 'c', '2'), ('silent', 'd', '3')");
  const auto info = Request{.select = {"GroupId", "MESSAGES_COUNT", "SEEN_COUNT", "NOT_SEEN_COUNT"},
                            .sort = {{"LastUpdate", kDescending}}}
                        .Record();
  EXPECT_EQ(orvMsgsSearchGroup(handle_, info.get(), 0, nullptr), kSuccess);
  EXPECT_EQ(Result(),
            "COUNT 2\r\nGroupId,MESSAGES_COUNT,SEEN_COUNT,NOT_SEEN_COUNT\r\n"
            "new,2,0,2\r\nold,3,1,2");
  // The two messages after 5 are 4 and 3, one of each group, and the counts cover just these two,
  // not the whole groups.
  EXPECT_EQ(RowsAfter(orvMsgsSearchGroup(handle_, info.get(), -2, "5")), "new,1,0,1 old,1,0,1");
  info->limit = info->offset = 1;
  EXPECT_EQ(RowsAfter(orvMsgsSearchGroup(handle_, info.get(), 0, nullptr)), "old,3,1,2");

  // Names are sorted, with blanks and repeats dropped, so this list becomes "a,b" and equals the
  // stored member list of old.
  const char* names[] = {"b", "a", "", "b"};
  ASSERT_EQ(createGroupMember(handle_, names, 4), kSuccess);
  EXPECT_EQ(Find({.select = {"GroupId"},
                  .where = {{{"MemberList", kEqual, Result()}}},
                  .table = Table::kGroup}),
            "old");
}

TEST_F(SearchTest, WindowsNeitherSkipNorRepeatAroundDeletedMessages) {
  // Folder 2 gets the same UIDs as a decoy: a window placed by UID alone could start from the
  // wrong folder's message.
  db_.AddMessages(2, 9);
  db_.AddMessages(kInbox, 9);
  db_.Run("UPDATE Mail SET Deleted = 1 WHERE UID IN ('8', '4')");
  ASSERT_EQ(Select("INBOX"), kSuccess);
  const std::string overlong(72, '5');
  const struct {
    int32_t count;
    const char* uid;
    const char* expected;
  } cases[] = {
      {-2, "6", "5 3"},     {2, "5", "7 6"},       {3, "7", "9"},
      {1, "9", ""},         {-3, "2", "1"},        {INT_MIN, "3", "2 1"},
      {-2, nullptr, "9 7"}, {2, "", ""},           {-2, "4", "3 2"},
      {2, "4", "6 5"},      {-1, "404", "failed"}, {-1, overlong.c_str(), "failed"},
  };
  for (const auto& [count, uid, expected] : cases) {
    EXPECT_EQ(Window(count, uid), expected) << count << " from " << oyl::ViewOf(uid);
  }
}

TEST_F(SearchTest, AWindowIsPlacedAmongItsOwnMessagesWhateverFolderIsSelected) {
  db_.AddMessages(kInbox, 6);
  db_.Run(
      "UPDATE Mail SET FolderID = iif(Id IN (1, 3, 5), 2, 1), GroupId = UID;"
      "INSERT INTO VunGroup(GroupId) SELECT UID FROM Mail");
  ASSERT_EQ(Select("INBOX"), kSuccess);
  const auto groups = Request{.select = {"GroupId"}}.Record();
  // Group windows ignore the selected folder: the one before 4 is 3 in folder 2, where the inbox
  // alone would give 2.
  EXPECT_EQ(RowsAfter(orvMsgsSearchGroup(handle_, groups.get(), -1, "4")), "3");

  const auto of_folder_2 = Request{.where = {{{"FolderID", kEqual, "2"}}}}.Record();
  // The condition decides which messages count as neighbours, so 5 is followed by 3 and not by 4,
  // whether or not another folder is selected.
  EXPECT_EQ(RowsAfter(orvMsgsSearchMailGroup(handle_, of_folder_2.get(), -1, "5")), "3");
  ASSERT_EQ(Select(""), kSuccess);
  EXPECT_EQ(RowsAfter(orvMsgsSearchMailGroup(handle_, of_folder_2.get(), -1, "5")), "3");
}

TEST_F(SearchTest, PositionsFollowTheListing) {
  db_.AddMessages(2, 5);
  db_.AddMessages(kInbox, 5);
  db_.Run("UPDATE Mail SET Seen = UID IN ('2', '4'), Deleted = UID = '5'");
  ASSERT_EQ(Select("INBOX"), kSuccess);
  // Message 5 is deleted but still holds position 0, so the deleted ones count here unless a
  // condition excludes them.
  EXPECT_EQ(Position("5", "DateTime", kDescending), 0);
  EXPECT_EQ(Position("2", "DateTime", kDescending), 3);
  EXPECT_EQ(Position("2", "DateTime", kAscending), 1);
  // By Seen descending the list is 2 4 1 3 5, with ties in order of insertion, which puts 3 at
  // position 3.
  EXPECT_EQ(Position("3", "Seen", kDescending), 3);
  // The unseen ones, newest first, are 5 3 1. Message 2 is not among them, so asking for it with
  // this condition fails below.
  EXPECT_EQ(Position("1", "DateTime", kDescending, {{{"Seen", kEqual, "0"}}}), 2);
  EXPECT_EQ(orvMsgsGetResult(handle_), nullptr);

  EXPECT_EQ(Position("2", "DateTime", kDescending, {{{"Seen", kEqual, "0"}}}), -0x400);
  EXPECT_EQ(Position("", "DateTime", kDescending), -8);
  EXPECT_EQ(Position("2", "", kDescending), -8);
  EXPECT_EQ(Position("2", "DateTime", static_cast<SortOrder>(2)), -8);
  EXPECT_EQ(Position("2", "NoSuchColumn", kAscending), -0x40);
  EXPECT_EQ(Position("2", "DateTime", kAscending, {{{"Flags.NEW", kLess, "1"}}}), -0x8000);
}

TEST_F(SearchTest, ListingsCountsAndLookupsReadOnlyWhatTheyNeed) {
  db_.AddMessages(kInbox, 20'000);
  ASSERT_EQ(Select("INBOX"), kSuccess);
  const Term undeleted = {"Deleted", kEqual, "0"};
  const Terms entries = {
      {undeleted},
      {{"X_GrpMsg_ZQCommunicationID", kEqual, test::kCommunicationId}},
      {{"X_GrpMsg_MessageKind", kEqual, "7"}},
      {{"To_", kLike, test::kUserAddress}},
      {{"Flags.ATTACHMENT_USED", kEqual, "0"}},
      {{"X_GrpMsg_ExpiredDate", kEqual, ""}, {"X_GrpMsg_ExpiredDate", kGreater, "2030"}}};
  // The pages of the table itself are the yardstick: a pass over the full listing may cost no more
  // file reads than these, whereas a single row near the top may cost ten.
  const int table_pages = std::stoi(db_.Run("SELECT count(*) FROM dbstat WHERE name = 'Mail'"));
  const struct {
    Request request;
    const char* expected;
    int most_pages;
  } cases[] = {
      {{{"Subject"}, entries, {{"DateTime", kDescending}}, 1}, "Message 20000", 10},
      {{{"Subject"}, {{undeleted}}, {{"DateTime", kDescending}}, 1}, "Message 20000", 10},
      {{{"Subject"}, {{undeleted}}, {{"RecvDate", kDescending}}, 1}, "Message 20000", 10},
      {{{"Subject"}, {{undeleted}, {{"UID", kEqual, "77"}}}, {{"RecvDate", kDescending}}, 1},
       "Message 77",
       10},
      {{{"Subject"}, entries, {{"DateTime", kDescending}}, 1, 19'999}, "Message 1", table_pages},
      {{{"COUNT(*)"}, entries}, "20000", table_pages},
  };
  for (const auto& [request, expected, most_pages] : cases) {
    faults_.Watch(test::Call::kFileRead);
    EXPECT_EQ(Find(request), expected);
    EXPECT_LE(std::ssize(faults_.Seen(test::Call::kFileRead)), most_pages) << expected;
  }
}

}  // namespace
}  // namespace orv::mail_manager
