#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "message_lib/events/mailer_events.h"
#include "message_lib/records/record_conversion.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::message_lib {
namespace {

using mail_client::CallId;
using mail_client::MailMessageInfo;
using testing::FieldsAre;

MailMessageInfo FullSummary() {
  MailMessageInfo info;
  info.uid = "42";
  info.dateTime = "2024-02-29T23:30:05Z";
  info.fromAddress = "bob@example.org";
  info.subject = "Grüße";
  info.toStored = 3;
  info.to[0] = {"alice@example.net", nullptr};
  info.to[1] = {"carol@example.net", "Carol"};
  info.ccStored = 1;
  info.cc[0] = {"dave@example.net", nullptr};
  info.preview = "今夜";
  info.flags = 0xFE;
  info.size = 321;
  info.attachment = 1;
  info.groupId = "group";
  info.messageKind = 4;
  info.titleId = "title";
  info.communicationId = "DEMO00001_00";
  info.titleName = "Гонка";
  info.expiredDate = "2031-12-31T20:00:00Z";
  info.envelope = "envelope";
  info.iconPath = "icon";
  return info;
}

void ExpectFullRecord(const MessageRecord& record) {
  EXPECT_EQ(record.messageId.text.view(), "42");
  EXPECT_EQ(record.date.Get(), (platform::DateTime{2024, 3, 1, 5, 0, 5, 0}));
  EXPECT_EQ(record.expiryDate.Get(), (platform::DateTime{2032, 1, 1, 1, 30, 0, 0}));
  EXPECT_EQ(record.sender.GetAddress().view(), "bob@example.org");
  std::string names(record.sender.GetName());
  for (const AddressList* list : {&record.to, &record.cc}) {
    for (const AddressPair& pair : list->items) names.append(",").append(pair.GetName());
  }
  EXPECT_EQ(names, "bob,alice,Carol,,dave");
  EXPECT_FALSE(record.to.IsValid());
  EXPECT_TRUE(record.subject == u"Grüße" && record.preview == u"今夜" &&
              record.titleName == u"Гонка");
  EXPECT_THAT(std::tuple(record.flags, record.size, record.attachment, record.messageKind,
                         record.recordType),
              FieldsAre(0xFE, 321, 1, 4, 7));
  EXPECT_THAT(
      std::tuple(record.groupId.view(), record.titleId.view(), record.communicationId.view(),
                 record.envelope.view(), record.iconPath.view()),
      FieldsAre("group", "title", "DEMO00001_00", "envelope", "icon"));
}

class Records : public testing::Test {
 protected:
  Records() {
    setenv("TZ", "<+0530>-5:30", 1);
    tzset();
  }

  test::Faults faults_;
  test::ScopedRuntime runtime_;
};

TEST_F(Records, ASummaryArrivesWholeInACloneOrNotAtAll) {
  const auto fill_and_clone = []() -> oyl::SharedPtr<oyl::EventBase> {
    MessageRecord record;
    MessageEntryList list;
    if (!FillRecord(FullSummary(), record) || !list.items.Resize(1) ||
        !list.items[0].Assign(9, record)) {
      return {};
    }
    return list.Clone();
  };
  for (int n = 1;; ++n) {
    faults_.FailNth({test::Call::kHeapAlloc}, n);
    const oyl::SharedPtr<oyl::EventBase> clone = fill_and_clone();
    ASSERT_NE(faults_.Fired(), static_cast<bool>(clone)) << n;
    if (!clone) continue;
    const MessageEntry& entry = static_cast<MessageEntryList&>(*clone).items.front();
    EXPECT_EQ(entry.index, 9);
    EXPECT_EQ(entry.key.text.view(), "42");
    ExpectFullRecord(entry.record);
    break;
  }
}

TEST_F(Records, TheKindDecidesTheTypeAndWhetherNamesAreFilledIn) {
  const struct {
    int32_t kind;
    uint32_t type;
    const char* name;
  } kCases[] = {{1, 1, ""}, {2, 2, ""},    {3, 3, ""}, {4, 7, "bob"},
                {5, 0, ""}, {7, 5, "bob"}, {9, 6, ""}};
  for (const auto& c : kCases) {
    MailMessageInfo info = FullSummary();
    info.messageKind = c.kind;
    MessageRecord record;
    ASSERT_TRUE(FillRecord(info, record));
    EXPECT_EQ(record.recordType, c.type) << c.kind;
    EXPECT_EQ(record.sender.GetName().view(), c.name) << c.kind;
  }
}

TEST_F(Records, ARowIsZeroWhereSomethingCannotBeRead) {
  MailMessageInfo info = FullSummary();
  info.dateTime = "yesterday";
  info.preview = "\xFF";
  MessageRecord record;
  ASSERT_TRUE(FillRecord(info, record));
  const OrvZqMessageEntry row = MakeEntryRow(record);
  EXPECT_THAT(row.date, FieldsAre(0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(row.senderId, testing::Each(0));
  EXPECT_STREQ(row.preview, "");
  EXPECT_THAT(row.expiryDate, FieldsAre(2032, 1, 1, 1, 30, 0, 0));
  EXPECT_EQ(row.flags, 0x8A);
}

TEST_F(Records, ARowCutsItsPreviewAtAWholeCharacter) {
  const std::string long_id(100, '7');
  for (const std::string last : {"z", "é", "語", "😀"}) {
    for (const size_t overhang : {0, 1}) {
      const std::string start(127 - last.size() + overhang, 'a');
      const std::string preview = start + last + "more";
      MailMessageInfo info;
      info.uid = long_id.c_str();
      info.preview = preview.c_str();
      MessageRecord record;
      ASSERT_TRUE(FillRecord(info, record));
      const OrvZqMessageEntry row = MakeEntryRow(record);
      EXPECT_EQ(row.preview, overhang == 0 ? start + last : start);
      EXPECT_EQ(row.messageId, long_id.substr(0, 71));
    }
  }
}

TEST_F(Records, AnAddressPairIsValidWhenItHasAnAddressWhateverItsName) {
  EXPECT_FALSE(AddressPair().IsValid());
  const struct {
    const char* address;
    const char* name;
    bool valid;
  } kCases[] = {
      {"", "Bob", false}, {"bob@example.org", "", true}, {"bob@example.org", "Bob", true}};
  for (const auto& c : kCases) {
    AddressPair pair;
    ASSERT_TRUE(pair.Assign(c.address, c.name));
    EXPECT_EQ(pair.IsValid(), c.valid) << c.address << " " << c.name;
  }
}

TEST_F(Records, AnAddressPairTakesBackItsOwnNameOrAnEmptyOneWithoutMemory) {
  AddressPair pair;
  ASSERT_TRUE(pair.Assign("bob@example.org", "Bob"));
  const char* const name = pair.GetName().c_str();
  faults_.FailFrom({test::Call::kHeapAlloc}, 1);
  EXPECT_TRUE(pair.SetName(pair.GetName()));
  EXPECT_EQ(pair.GetName().c_str(), name);
  EXPECT_EQ(pair.GetName().view(), "Bob");
  EXPECT_FALSE(pair.SetName("Robert"));
  EXPECT_EQ(pair.GetName().view(), "Bob");
  EXPECT_TRUE(pair.SetName(""));
  EXPECT_EQ(pair.GetName().c_str(), oyl::OylString().c_str());
  EXPECT_EQ(pair.GetAddress().view(), "bob@example.org");
}

TEST_F(Records, AMailerMessageKeepsOnlyTheDataThatIsKnownToBeThere) {
  const struct {
    CallId call;
    uint32_t sequence;
    size_t kept;
  } kCases[] = {{CallId::kSelectFolder, 0, 0},
                {CallId::kSelectFolder, 1, 3},
                {CallId::kStartSession, 0, 3},
                {CallId::kSendMessage, 0, 3}};
  for (const auto& c : kCases) {
    const MailerMessage message(
        {.callId = c.call, .sequence = c.sequence, .data = "abc", .dataLength = 3});
    EXPECT_EQ(message.payload.size(), c.kept);
    EXPECT_TRUE(message.IsComplete());
  }
  const MailerMessage last(
      {.callId = CallId::kSyncMessages, .data = reinterpret_cast<void*>(120), .dataLength = 4});
  EXPECT_EQ(last.rawPayload, 120);
  EXPECT_TRUE(last.payload.empty());
}

}  // namespace
}  // namespace orv::message_lib
