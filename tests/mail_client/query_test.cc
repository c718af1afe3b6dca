// Listings, counts and groups, from the real store.
#include "executor_fixture.h"
#include "mail_client/mail_group_entry.h"
#include "mail_client/mail_message_info.h"
#include "mail_client/query_params.h"

namespace orv::mail_client {
namespace {

using enum CallId;
using Filters = std::vector<MailParamEntry>;
using SortKeys = std::vector<MailSortKey>;

MailParamEntry Filter(uint32_t connector, uint32_t field, uint32_t comparison,
                      std::string_view value) {
  MailParamEntry filter = {Connector{connector}, FilterField{field}, Comparison{comparison}, {}};
  value.copy(filter.value.bytes, sizeof(filter.value));
  return filter;
}

MailSortKey Key(uint32_t code, uint32_t order) { return {SortCode{code}, SortOrder{order}}; }

class QueryTest : public ExecutorTest {
 protected:
  QueryTest() {
    on_item_ = [this](const MailReply& reply) {
      uids_ += Shown(static_cast<const MailMessageInfo*>(reply.data)->uid) + " ";
    };
  }

  // They arrived in the order 2, 10, 9; message 3 is deleted.
  void AddMessages(const std::string& account = "") {
    database_->Run(R"(
        INSERT INTO Mail (FolderID, UID, RecvDate, DateTime, From_, Subject, Seen, Deleted, To_, Cc,
                          Flags, GroupId) VALUES
          (1, '2', 'r1', 'd3', 'f2', 'red apple', 1, 0, 't2', 'c2', '000001', 'g1'),
          (1, '10', 'r2', 'd1', 'f3', 'apple pie', 0, 0, 't10', 'c10', '000000', 'g2'),
          (1, '9', 'r3', 'd2', 'f1', 'Birne ü', 0, 0, 't9', 'c9', '000000', 'g1'),
          (1, '3', 'r4', 'd4', 'f4', 'apple', 0, 1, 't3', 'c3', '000000', '');
        UPDATE Mail SET X_GrpMsg_MessageKind = UID, X_GrpMsg_TitleID = 'i' || UID,
          X_GrpMsg_ZQCommunicationID = 'z' || UID, X_GrpMsg_TitleName = 'n' || UID,
          X_GrpMsg_ExpiredDate = 'x' || UID, X_GrpMsg_Envelope = 'e' || UID, Account = ')" +
                   account + "'");
  }

  // The UIDs that the listing gives, or its failure.
  std::string Listed(int32_t result) {
    return result == 0 ? std::exchange(uids_, "") : "error " + std::to_string(result);
  }
  std::string List(const SortKeys& keys, const Filters& filters = {}) {
    return Listed(
        Post(kGetMessagesInfo, kSession, 0, 0, keys, keys.size(), filters, filters.size()));
  }
  int32_t Count(const Filters& filters) {
    return Call(kGetMessageCount, kSession, filters.data(), filters.size());
  }

  std::string uids_;
};

TEST_F(QueryTest, SortsAndPages) {
  OpenNetworkInbox();
  AddMessages();
  const std::pair<SortKeys, std::string> cases[] = {
      {{}, "9 10 2 "},           {{Key(0, 0)}, "10 9 2 "},
      {{Key(1, 1)}, "10 2 9 "},  {{Key(2, 0)}, "9 10 2 "},
      {{Key(4, 0)}, "2 9 10 "},  {{Key(3, 0), Key(4, 0), Key(0, 0)}, "9 10 2 "},
      {{Key(5, 0)}, "2 10 9 "},  {{Key(6, 0)}, "error -1"},
      {{Key(0, 2)}, "error -1"}, {SortKeys(4, Key(0, 0)), "error -8"}};
  for (const auto& [keys, expected] : cases) EXPECT_EQ(List(keys), expected);

  EXPECT_EQ(Listed(Post(kGetMessagesInfo, kSession, 5, 1, nullptr, 0, nullptr, -1)), "10 2 ");
  EXPECT_EQ(ItemNumbers(), (Numbers{2, 3}));
  EXPECT_EQ(items_[0].dataLength, sizeof(MailMessageInfo));
  EXPECT_EQ(Post(kGetMessagesInfo, 1, 0, 0, nullptr, 0, nullptr, 0), -3);
  EXPECT_EQ(Post(kGetMessagesInfo, kSession, 0, -1, nullptr, 0, nullptr, 0), -8);
  EXPECT_EQ(Post(kGetMessagesInfo, kSession, 0, 0, nullptr, 1, nullptr, 0), -8);
  EXPECT_EQ(Post(kGetMessagesInfo, kSession, 0, 0, nullptr, 0, nullptr, 3), -8);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

TEST_F(QueryTest, FiltersByEveryFieldAndComparison) {
  OpenNetworkInbox();
  AddMessages();
  const std::pair<Filters, std::string> cases[] = {
      {{Filter(0, 0, 0, "apple")}, "10 2 "},
      {{Filter(0, 0, 1, "apple")}, "9 "},
      {{Filter(0, 0, 4, "apple")}, "10 "},
      {{Filter(0, 0, 5, "apple")}, "2 "},
      {{Filter(1, 1, 2, "f1")}, "9 "},
      {{Filter(0, 2, 3, "t9")}, "10 2 "},
      {{Filter(0, 4, 6, "d2")}, "2 "},
      {{Filter(0, 4, 7, "d2")}, "9 2 "},
      {{Filter(0, 4, 8, "d2")}, "10 "},
      {{Filter(0, 4, 9, "d2")}, "9 10 "},
      {{Filter(0, 3, 2, "c2"), Filter(1, 7, 2, "9"), Filter(0, 5, 2, "0")}, "9 "},
      {{Filter(0, 8, 2, "i2"), Filter(1, 9, 2, "z9"), Filter(1, 10, 2, "n10")}, "9 10 2 "},
      {{Filter(0, 11, 2, "x2"), Filter(1, 0, 0, "pie"), Filter(2, 12, 2, "e9")}, "9 2 "},
      {{Filter(0, 13, 2, "1")}, "2 "},
      {Filters(9, Filter(0, 5, 2, "1")), "2 "},
      {Filters(10, Filter(1, 5, 2, "1")), "2 "}};
  for (const auto& [filters, expected] : cases) {
    EXPECT_EQ(List({}, filters), expected);
    EXPECT_EQ(Count(filters), std::count(expected.begin(), expected.end(), ' ')) << expected;
  }

  EXPECT_EQ(List({}, {Filter(0, 6, 6, "2")}), "9 10 ");
  EXPECT_EQ(Count({Filter(0, 6, 6, "2")}), 1) << "a count compares UIDs as texts";
  for (const MailParamEntry& unknown : {Filter(0, 14, 0, ""), Filter(0, 0, 10, "")}) {
    EXPECT_EQ(List({}, {unknown}), "error -1");
    EXPECT_EQ(Count({unknown}), -8);
  }
  for (const Filters& too_much :
       {Filters(10, Filter(0, 5, 2, "1")), Filters(11, Filter(1, 5, 2, "1")),
        Filters{Filter(0, 0, 0, std::string(256, 'v'))}}) {
    EXPECT_EQ(List({}, too_much), "error -8");
    EXPECT_EQ(Count(too_much), -8);
  }

  Call(kSetCharset, 0);
  EXPECT_EQ(Count({Filter(0, 0, 0, {Wide(u"e \u00FC"), 6})}), 1);
  EXPECT_EQ(Count({Filter(0, 0, 0, std::string(200, '\x4E'))}), -8) << "300 bytes in UTF-8";
}

TEST_F(QueryTest, APopAccountSortsUidsAsTextsAndHasNoGroups) {
  OpenMailInbox(kPop);
  AddMessages("bob@mail.example_POP");
  database_->Insert("Mail", {{"FolderID", "1"}, {"UID", "5"}, {"Account", "other"}});
  EXPECT_EQ(List({Key(4, 0)}), "10 2 9 ");
  MailMessageInfo info;
  EXPECT_EQ(Call(kGetMessageInfo, kSession, "2", &info), 0);
  EXPECT_EQ(Shown(info.subject), "red apple");
  EXPECT_EQ(info.groupId, nullptr);
  EXPECT_EQ(info.messageKind, 0);

  const char* id = nullptr;
  EXPECT_EQ(Post(kGetGroupList, kSession, 0, 0), -3);
  EXPECT_EQ(Post(kGetGroupMessagesInfo, kSession, Borrowed{"g1"}, 0, 0, nullptr, 0, nullptr, 0),
            -3);
  EXPECT_EQ(Call(kGetMessageGroupId, kSession, "2", &id), -3);
  EXPECT_EQ(Call(kGetGroupIdByMembers, kSession, &id, 1, &id), -3);
}

TEST_F(QueryTest, SearchesWithinAWindowOrAGroup) {
  OpenNetworkInbox();
  AddMessages();
  const SortKeys by_uid = {Key(4, 0)};
  const Filters unseen = {Filter(0, 5, 2, "0")};
  EXPECT_EQ(Listed(Post(kGetMessagesInfoEx, kSession, -2, "9", 0, 0, by_uid, 1, nullptr, 0)),
            "2 10 ");
  EXPECT_EQ(Listed(Post(kGetMessagesInfoEx, kSession, -2, "9", 0, 0, by_uid, 1, unseen, 1)), "10 ");
  EXPECT_EQ(Call(kGetMessageCountEx, kSession, 1, "2", unseen.data(), 1), 1);
  EXPECT_EQ(Call(kGetMessageCountEx, kSession, 1, std::string(72, 'u').c_str(), nullptr, 0), -6);
  const Borrowed group{"g1"};
  EXPECT_EQ(Listed(Post(kGetGroupMessagesInfo, kSession, group, 0, 0, by_uid, 1, nullptr, 0)),
            "2 9 ");
  EXPECT_EQ(Listed(Post(kGetGroupMessagesInfo, kSession, group, 0, 0, by_uid, 1, unseen, 1)), "9 ");
  EXPECT_EQ(
      Listed(Post(kGetGroupMessagesInfoEx, kSession, group, 2, "2", 0, 0, by_uid, 1, unseen, 1)),
      "9 ");

  EXPECT_EQ(Call(kMessageExists, kSession, "3"), 1) << "deleted, but there";
  for (const std::string& uid : Texts{"4", "", std::string(292, 'u')}) {
    EXPECT_EQ(Call(kMessageExists, kSession, uid.c_str()), 0);
  }
  database_->Run("DROP TABLE Mail");
  EXPECT_EQ(Call(kMessageExists, kSession, "3"), 0);
  EXPECT_EQ(Count({}), -1);
}

TEST_F(QueryTest, ListsAndFindsGroups) {
  OpenNetworkInbox();
  AddMessages();
  database_->Run(R"(INSERT INTO VunGroup VALUES ('g1', 'One', 'chat', 'ann,bob', 'url', 'u1'),
                                                ('g2', '', '', 'cat', '', 'u2'))");
  Texts groups;
  on_item_ = [&](const MailReply& reply) {
    const auto& group = *static_cast<const MailGroupEntry*>(reply.data);
    std::string text;
    for (const char* field : {group.groupId, group.groupName, group.groupType, group.memberList,
                              group.avatarUrl, group.lastUpdate}) {
      text += Shown(field) + " ";
    }
    groups.push_back(text + std::to_string(group.unseenCount) + "/" +
                     std::to_string(group.messageCount));
  };
  EXPECT_EQ(Post(kGetGroupList, kSession, 0, 0), 0);
  EXPECT_EQ(Post(kGetGroupListEx, kSession, -1, "10", 0, 0), 0);
  EXPECT_EQ(groups, (Texts{"g2 (null) (null) cat (null) u2 1/1", "g1 One chat ann,bob url u1 1/2",
                           "g1 One chat ann,bob url u1 0/1"}));
  groups.clear();
  EXPECT_EQ(Post(kGetGroupList, kSession, 1, 1), 0);
  EXPECT_EQ(groups, (Texts{"g1 One chat ann,bob url u1 1/2"}));
  EXPECT_EQ(ItemNumbers(), (Numbers{1})) << "groups are numbered from 1 whatever the offset";
  EXPECT_EQ(Post(kGetGroupList, kSession, -1, 0), -8);

  const char* id = nullptr;
  EXPECT_EQ(Call(kGetMessageGroupId, kSession, "10", &id), 0);
  EXPECT_EQ(Shown(id), "g2");
  EXPECT_EQ(Call(kGetMessageGroupId, kSession, "4", &id), -6);
  const char* names[] = {"bob", "ann", "bob"};
  EXPECT_EQ(Call(kGetGroupIdByMembers, kSession, +names, 3, &id), 0);
  EXPECT_EQ(Shown(id), "g1");
  EXPECT_EQ(Call(kGetGroupIdByMembers, kSession, +names, 1, &id), -1);
  EXPECT_EQ(id, nullptr);
  EXPECT_EQ(Call(kGetGroupIdByMembers, kSession, +names, 0, &id), -8);
}

TEST_F(QueryTest, SummarisesARowInTextsThatOutliveTheSearch) {
  OpenNetworkInbox();
  std::string many = "a0@x";
  for (int i = 1; i < 150; ++i) many += ", a" + std::to_string(i) + "@x";
  database_->Insert("Mail", {{"FolderID", "1"},
                             {"UID", "7"},
                             {"DateTime", "when"},
                             {"FromEnc", "=?UTF-8?B?5pel5pys?= <ann@x>"},
                             {"Subject", "a \"b\",\r\nc"},
                             {"ToEnc", many},
                             {"CcEnc", "\"Doe, J\" <j@x>,,k@x"},
                             {"Seen", "1"},
                             {"Flags", "011000"},
                             {"Preview", "\xE6\x97\xA5"},
                             {"Attach", "2"},
                             {"Size", "321"},
                             {"GroupId", "g"},
                             {"X_GrpMsg_MessageKind", "7"},
                             {"X_GrpMsg_TitleID", "i"},
                             {"X_GrpMsg_ZQCommunicationID", "z"},
                             {"X_GrpMsg_TitleName", "n"},
                             {"X_GrpMsg_ExpiredDate", "x"},
                             {"X_GrpMsg_Envelope", "e"},
                             {"IconPath", "p"}});
  database_->Insert("Mail", {{"FolderID", "1"}, {"UID", "8"}, {"Flags", "100111"}});
  MailMessageInfo info;
  ASSERT_EQ(Call(kGetMessageInfo, kSession, "7", &info), 0);
  Texts texts;
  for (const char* text :
       {info.uid, info.dateTime, info.fromAddress, info.fromName, info.subject, info.to[99].address,
        info.to[99].name, info.cc[0].name, info.cc[1].address, info.cc[2].address, info.groupId,
        info.titleId, info.communicationId, info.titleName, info.expiredDate, info.envelope,
        info.iconPath}) {
    texts.push_back(Shown(text));
  }
  EXPECT_EQ(texts, (Texts{"7", "when", "ann@x", "日本", "a \"b\",\r\nc", "a99@x", "(null)",
                          "Doe, J", "(null)", "k@x", "g", "i", "z", "n", "x", "e", "p"}));
  EXPECT_EQ((std::vector<int64_t>{info.toCount, info.toStored, info.ccCount, info.ccStored,
                                  info.flags, info.size, info.attachment, info.messageKind}),
            (std::vector<int64_t>{150, 100, 3, 3, 0x16, 321, 1, 7}));

  Call(kSetCharset, 2);
  ASSERT_EQ(Call(kGetMessageInfo, kSession, "7", &info), 0);
  EXPECT_EQ(Shown(info.fromName), "\x93\xFA\x96\x7B");
  EXPECT_EQ(Shown(info.preview), "\x93\xFA");

  EXPECT_EQ(Call(kGetMessageInfo, kSession, "none", &info), 0);
  EXPECT_EQ(info.size, 321) << "left as it was";
  ASSERT_EQ(Call(kGetMessageInfo, kSession, "8", &info), 0);
  EXPECT_EQ(info.flags, 0xE0);
  EXPECT_EQ(info.toCount, 0);
  for (const char* text : {info.fromAddress, info.subject, info.preview, info.groupId}) {
    EXPECT_EQ(text, nullptr);
  }
  EXPECT_EQ(Call(kGetMessageInfo, kSession, "", &info), -6);
  EXPECT_EQ(Call(kGetMessageInfo, kSession, "8", nullptr), -8);
}

TEST_F(QueryTest, ARowThatOutgrowsTheArenaEndsTheListing) {
  OpenNetworkInbox();
  AddMessages();
  database_->Run("UPDATE Mail SET Preview = hex(zeroblob(16384)) WHERE UID = '10'");
  EXPECT_EQ(List({}), "error -16");
  EXPECT_EQ(uids_, "9 ");
}

TEST_F(QueryTest, LackOfMemoryNeverLooksLikeACountOrASummary) {
  OpenNetworkInbox();
  database_->Insert("Mail", {{"FolderID", "1"},
                             {"UID", "7"},
                             {"FromEnc", "=?UTF-8?Q?Ann?= <ann@x>"},
                             {"ToEnc", "Bo <bo@x>"}});
  const auto expect_or_failure = [this](int32_t expected, const std::function<int32_t()>& query) {
    ForEachFailedAllocation([&](const auto& fired) {
      const int32_t result = query();
      EXPECT_TRUE(result == expected || (result < 0 && fired())) << result;
    });
  };
  expect_or_failure(1, [&] { return Count({}); });
  expect_or_failure(1, [&] {
    MailMessageInfo info;
    const int32_t result = Call(kGetMessageInfo, kSession, "7", &info);
    return result < 0 ? result : Shown(info.fromName) == "Ann" && Shown(info.to[0].name) == "Bo";
  });
}

}  // namespace
}  // namespace orv::mail_client
