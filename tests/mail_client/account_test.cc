// Account slots, the service's commands and the fetch interval.
#include <gmock/gmock.h>

#include <array>

#include "executor_fixture.h"
#include "platform/clock.h"

namespace orv::mail_client {
namespace {

using enum CallId;
using test::Device;
using ServiceCommandTest = ExecutorTest;

class AccountTest : public ExecutorTest {
 protected:
  void AnswerSlots(std::string_view in_use) { service_.Answer(8194, Body(12).Text(4, in_use)); }

  // Runs an operation whose last argument is a record, which it may change.
  int32_t CallWith(Body& record, CallId id, auto... arguments) {
    std::string bytes = record.bytes();
    const int32_t result = Call(id, arguments..., bytes.data());
    record = Body(bytes);
    return result;
  }
};

TEST_F(AccountTest, ReadsASlotOnceAndConvertsItsDisplayTexts) {
  Body record = Body(3120).Text(100, "rubbish");
  EXPECT_EQ(CallWith(record, kGetAccountInfo, 3), 0);
  EXPECT_EQ(record.bytes(), Body(3120).Word(0, 3).Word(1560, 2).bytes());
  EXPECT_EQ(CallWith(record, kGetAccountInfo, 5), -2);
  EXPECT_EQ(Call(kGetAccountInfo, 0, nullptr), -8);

  AnswerSlots({"\0\0\1", 3});
  service_.Answer(
      8192, AccountRecordBody(kImap, 4).Text(4 + 520, "日").Text(4 + 2856, std::string(128, 'a')));
  Call(kSetCharset, 2);
  EXPECT_EQ(CallWith(record, kGetAccountInfo, 2), 0);
  EXPECT_EQ(
      record.bytes(),
      AccountRecordBody(kImap).Text(520, "\x93\xFA").Text(2856, std::string(128, 'a')).bytes());
  Call(kSetCharset, 0);
  EXPECT_EQ(CallWith(record, kGetAccountInfo, 2), -1)
      << "128 units and their terminator do not fit";
  ASSERT_EQ(service_.TakeCommands(), (Commands{8194, 8194, 8192}));
  EXPECT_EQ(service_.Sent(8192).bytes(), Body(4).Word(0, 2).bytes());

  for (const Body& answer :
       {Body(3000), AccountRecordBody(kImap, 4).Text(4 + 1300, std::string(256, 'p'))}) {
    AnswerSlots("\1");
    service_.Answer(8192, answer);
    EXPECT_EQ(CallWith(record, kGetAccountInfo, 0), -1);
  }
}

TEST_F(AccountTest, AddsUpdatesAndDeletes) {
  Call(kSetCharset, 0);
  Body record = AccountRecordBody(kImap).Text(8, {Wide(u"\u4E00"), 4}).Text(2344, {Wide(u"ü"), 2});
  AnswerSlots({"\1\1\1\0\1", 5});
  EXPECT_EQ(CallWith(record, kAddAccount), 0);
  EXPECT_EQ(record.WordAt(0), 3);
  ASSERT_EQ(service_.TakeCommands(), (Commands{8194, 8193}));
  EXPECT_EQ(service_.Sent(8193).bytes(),
            AccountRecordBody(kImap).Word(0, 3).Text(8, "一").Text(2344, "ü").bytes());

  service_.Fail(8193, kServiceBusy);
  EXPECT_EQ(CallWith(Body(record).Word(776, 9), kUpdateAccount), -1);
  Body read(3120);
  EXPECT_EQ(CallWith(read, kGetAccountInfo, 3), 0);
  EXPECT_EQ(read.bytes(), record.bytes()) << "the cache has what was last written";

  AnswerSlots("\1\1\1\1\1");
  EXPECT_EQ(CallWith(record, kAddAccount), -17);
  EXPECT_EQ(CallWith(Body(record).Word(0, 5), kUpdateAccount), -2);
  EXPECT_EQ(CallWith(Body(record).Word(8, 0), kUpdateAccount), -1);
  EXPECT_EQ(CallWith(Body(record).Text(520, std::string(256, 'a')), kUpdateAccount), -8);
  EXPECT_EQ(CallWith(Body(record).Text(520, std::string(200, '\x4E')), kUpdateAccount), -1);
  EXPECT_EQ(Call(kDeleteAccount, 5), -2);
  EXPECT_EQ(service_.TakeCommands(), (Commands{8193, 8194}));

  service_.Fail(8193, kServiceBusy);
  EXPECT_EQ(Call(kDeleteAccount, 3), -13);
  EXPECT_EQ(CallWith(read, kGetAccountInfo, 3), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{8193, 8194}));
  EXPECT_EQ(service_.Sent(8193).bytes(), Body(3120).Word(0, 3).Word(1560, 2).bytes());
}

TEST_F(AccountTest, CountsAndAnnouncesOnlySlotsInUse) {
  for (int i = 0; i < 3; ++i) AnswerSlots({"\1\0\0\7\0\1", 6});
  EXPECT_EQ(Call(kGetAccountCount), 2);
  EXPECT_EQ(Call(kSendAccountSlot, 1), -2);
  EXPECT_EQ(Call(kSendAccountSlot, 3), 0);
  EXPECT_EQ(Call(kSendAccountSlot, -1), -2);
  ASSERT_EQ(service_.TakeCommands(), (Commands{8194, 8194, 8194, 8201}));
  EXPECT_EQ(service_.Sent(8201).bytes(), Body(4).Word(0, 3).bytes());
  service_.Answer(8194, Body(8));
  EXPECT_EQ(Call(kGetAccountCount), -1);
}

TEST_F(AccountTest, TheServiceCompletesTheSettings) {
  Body answer =
      Body(2080).Word(4, 7).Text(8, "in").Word(264, 1).Word(268, 2).Word(272, 3).Text(276, "out");
  answer.Text(532, "user").Text(788, "word").Word(1044, 4).Word(1048, 5).Word(1052, 6);
  service_.Answer(135, answer.Text(1056, std::string(300, 'n')).Text(1568, "five"));
  EXPECT_EQ(Post(kQueryAccountSettings, 42, AccountRecordBody(kImap).Text(3118, "\1")), 0);
  ASSERT_EQ(service_.TakeCommands(), Commands{135});
  Body request =
      Body(1552).Word(0, 1).Word(4, 42).Text(8, "bob").Text(264, "secret").Word(520, kImap);
  request.Text(524, "mail.example")
      .Text(780, "bob-out")
      .Text(1036, "secret-out")
      .Text(1292, "out.example");
  EXPECT_EQ(service_.Sent(135).bytes(), request.Word(1548, 1).bytes());
  const Body own_part = Body(3120).Word(0, 2).Text(8, "Bob").Text(1044, "bob").Text(1300, "secret");
  Body completed =
      Body(own_part).Word(776, 7).Text(780, "in").Word(1036, 1).Word(1040, 2).Word(1556, 3);
  completed.Text(1564, "out")
      .Text(1828, "user")
      .Text(2084, "word")
      .Word(1820, 4)
      .Word(1824, 5)
      .Word(2340, 6);
  EXPECT_EQ(
      final_->bytes,
      completed.Text(2600, std::string(255, 'n')).Text(2856, "five").Text(3118, "\1").bytes());

  service_.Answer(135, answer, kServiceBusy);
  EXPECT_EQ(Post(kQueryAccountSettings, 0, AccountRecordBody(kImap)), -13);
  EXPECT_EQ(final_->bytes, own_part.bytes());
  Call(kSetCharset, 0);
  service_.Answer(135, answer);
  EXPECT_EQ(Post(kQueryAccountSettings, 0, AccountRecordBody(kImap)), -1) << "too long in UTF-16";
}

TEST_F(ServiceCommandTest, CarriesPlainCommandsAndTheirAnswers) {
  OpenNetworkInbox();
  std::array<uint32_t, 2> pair = {};
  service_.Answer(8196, Body(16).Word(8, 5).Word(12, 6));
  service_.Answer(8196, Body(12));
  EXPECT_EQ(Call(kGetServicePair, &pair), 0);
  EXPECT_EQ(Call(kGetServicePair, &pair), -1);
  EXPECT_THAT(pair, testing::ElementsAre(5, 6));
  EXPECT_EQ(Call(kSendSessionValue, kSession, 9), 0);
  EXPECT_EQ(Call(kSendSessionValue, 1, 9), -3);
  service_.Fail(8225, kServiceBusy);
  EXPECT_EQ(Call(kSessionCommand8225, kSession), -1);
  EXPECT_EQ(Call(kSessionCommand8225, 1), -3);
  ASSERT_EQ(service_.TakeCommands(), (Commands{8196, 8196, 8209, 8225}));
  EXPECT_EQ(service_.Sent(8209).bytes(), Body(8).Word(0, 1).Word(4, 9).bytes());
  EXPECT_EQ(service_.Sent(8225).bytes(), Body(4).bytes());
}

TEST_F(ServiceCommandTest, NotifiesAMessageIdWithoutBracketsAndWithTheResource) {
  const std::string cases[][4] = {{"<id@x>", "a@x", "id@x", "a@x/tiq8"},
                                  {"<id", "a@x/tiq8", "<id", "a@x/tiq8"},
                                  {std::string(200, 'i'), std::string(62, 'j'),
                                   std::string(127, 'i'), std::string(62, 'j') + "/t"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Post(kNotifyMessageId, c[0], c[1]), 0);
    ASSERT_EQ(service_.TakeCommands(), Commands{8226});
    EXPECT_EQ(service_.Sent(8226).bytes(), Body(193).Text(0, c[2]).Text(128, c[3]).bytes());
  }
  service_.Answer(8226, Body(4).Word(0, -5));
  EXPECT_EQ(Post(kNotifyMessageId, "i", "j"), -1);
  EXPECT_EQ(Post(kNotifyMessageId, "i", nullptr), -8);
}

TEST_F(ServiceCommandTest, SetsAFoldersLastUpdateByTextCommands) {
  const auto expect_texts = [this](const std::string& kind, const std::string& account_line) {
    const platform::Tick before = platform::CurrentTick();
    EXPECT_EQ(Call(kSetFolderLastUpdate, kSession, "a,b"), 0);
    ASSERT_EQ(service_.TakeCommands(), (Commands{4098, 4109, 4099}));
    EXPECT_EQ(service_.Sent(4098).bytes(), "PROCESS MailAPI\r\nFUNCTION " + kind + '\0');
    const platform::Tick tick = std::stoull(service_.Sent(4109).TextAt(11));
    EXPECT_GE(tick, before);
    EXPECT_EQ(service_.Sent(4109).bytes(), "LastUpdate=" + std::to_string(tick) +
                                               "\r\nWHERE FolderName,=,a,b\r\n" + account_line +
                                               "TABLE Folder" + '\0');
    EXPECT_EQ(service_.Sent(4099).bytes(), "");
  };
  OpenNetworkInbox();
  expect_texts("VunMail", "");
  OpenMailInbox(kImap);
  expect_texts("Cache", "ACCOUNT bob@mail.example\r\n");

  service_.Fail(4109, 0);
  EXPECT_EQ(Call(kSetFolderLastUpdate, kSession, "a"), -1);
  EXPECT_EQ(Call(kSetFolderLastUpdate, kSession, nullptr), -4);
  EXPECT_EQ(Call(kSetFolderLastUpdate, kSession, "a\nTABLE Mail"), -8);
  EXPECT_EQ(Call(kSetFolderLastUpdate, kSession, std::string(3840, 'a').c_str()), -8);
  Call(kUpdateAccount, AccountRecordBody(kImap).Text(1044, "bob\r").bytes().data());
  EXPECT_EQ(Post(kStartSession, 2), 0);
  EXPECT_EQ(Call(kSetFolderLastUpdate, final_->value, "a"), -8);
  EXPECT_EQ(service_.TakeCommands(), (Commands{4098, 4109, 8193, 1}));
}

TEST_F(ServiceCommandTest, KeepsTheFetchIntervalsInTheRegistry) {
  int32_t interval = 0;
  EXPECT_EQ(Call(kSetFetchInterval, 15, 0), 0);
  service_.Fail(8202);
  EXPECT_EQ(Call(kSetFetchInterval, 30, 7), -1);
  EXPECT_EQ(Device().Read("registry.conf"),
            "/CONFIG/MAIL/fetch_interval=15\n/CONFIG/ZQ2/VUNMSG/fetch_interval=30\n");
  EXPECT_EQ(Call(kGetFetchInterval, &interval, 1), 0);
  EXPECT_EQ(interval, 30);

  Device().Write("registry.conf", "/CONFIG/MAIL/fetch_interval=often\n");
  EXPECT_EQ(Call(kGetFetchInterval, &interval, 0), -1);
  EXPECT_EQ(Call(kSetFetchInterval, 1, 0), -1);
  // Each operation asks the value's type before it reads or writes the value.
  int registry_calls = 0;
  faults_.OnCall(test::Call::kRegistry, [&](int64_t) { return ++registry_calls, 0; });
  Device().Write("registry.conf", "/CONFIG/MAIL/fetch_interval=5\n");
  EXPECT_EQ(Call(kGetFetchInterval, &interval, 0), 0);
  EXPECT_EQ(interval, 5);
  EXPECT_EQ(std::exchange(registry_calls, 0), 2);
  EXPECT_EQ(Call(kSetFetchInterval, 6, 0), 0);
  EXPECT_EQ(std::exchange(registry_calls, 0), 2);
  // A text while its type is asked, a number by the time that it would be read or written: the
  // type alone keeps each operation from it.
  faults_.OnCall(test::Call::kRegistry, [&](int64_t) {
    Device().Write("registry.conf", ++registry_calls == 1 ? "/CONFIG/MAIL/fetch_interval=often\n"
                                                          : "/CONFIG/MAIL/fetch_interval=5\n");
    return 0;
  });
  interval = 30;
  EXPECT_EQ(Call(kGetFetchInterval, &interval, 0), -1);
  EXPECT_EQ(std::exchange(registry_calls, 0), 1) << "not read";
  EXPECT_EQ(interval, 30);
  EXPECT_EQ(Call(kSetFetchInterval, 1, 0), -1);
  EXPECT_EQ(registry_calls, 1) << "not written";
  ASSERT_EQ(service_.TakeCommands(), (Commands{8202, 8202, 8202}));
  EXPECT_EQ(service_.Sent(8202).WordAt(0), 0);
  EXPECT_EQ(service_.Sent(8202, 1).bytes(), Body(4).Word(0, 1).bytes());
  EXPECT_EQ(service_.Sent(8202, 2).WordAt(0), 0);
}

}  // namespace
}  // namespace orv::mail_client
