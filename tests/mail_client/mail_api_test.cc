// The public calls, their thread and its queue.
#include "mail_client/mail_api.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>

#include "mail_client/calls/mail_api_client.h"
#include "mail_manager/msg_search.h"
#include "service_script.h"
#include "support/database.h"
#include "support/eventually.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::mail_client {
namespace {

constexpr uint32_t kSession = 77;

class MailApiTest : public testing::Test {
 protected:
  MailApiTest() {
    running_test = this;
    faults_.ShortenDelays(1000);
    test::Device().SignIn();
    StartRuntime();
  }
  ~MailApiTest() override { MailApiClientStop(); }

  void StartRuntime() {
    runtime_.emplace({mail_manager::InitAccessTimeThreadTable, InitMailClient});
  }
  static RequestId Initialize() { return MailApiInitialize(OnReply, 1, 2); }

  // The final reply to a call.
  MailReply Await(RequestId id) {
    std::optional<MailReply> found;
    EXPECT_TRUE(IsIssued(id) && test::Eventually([&] {
                  for (const MailReply& reply : Replies()) {
                    if (reply.requestId == id && reply.sequence == 0) found = reply;
                  }
                  return found.has_value();
                }));
    return found.value();
  }
  std::vector<MailReply> Replies() {
    const std::lock_guard lock(mutex_);
    return replies_;
  }

  void OpenInbox() {
    test::Database database;
    database.AddFolder(1, "INBOX");
    database.AddMessages(1, 3);
    service_.Answer(1, Body(264).Word(4, kSession));
    ASSERT_EQ(Await(Initialize()).result, 0);
    ASSERT_EQ(MailApiSetCharset(Encoding::kUtf8), 0);
    ASSERT_EQ(Await(MailApiStartSession(kNetworkAccount)).value, kSession);
    ASSERT_EQ(Await(MailApiSelectFolder(kSession, "INBOX")).result, 0);
    service_.TakeCommands();
  }

  // Keeps the client's thread in a reply until `gate_` is released.
  void BlockClient() {
    blocking_ = true;
    Await(MailApiStopSession(kSession + 1));
  }

  test::Faults faults_;
  std::optional<test::ScopedRuntime> runtime_;
  ServiceScript service_;
  std::binary_semaphore gate_{0};
  std::mutex mutex_;
  std::vector<MailReply> replies_;

 private:
  static void OnReply(const MailReply* reply) {
    const bool blocks = running_test->blocking_.exchange(false);
    {
      const std::lock_guard lock(running_test->mutex_);
      running_test->replies_.push_back(*reply);
    }
    if (blocks) running_test->gate_.acquire();
  }

  static inline MailApiTest* running_test = nullptr;
  std::atomic<bool> blocking_ = false;
};

TEST(RequestIdTest, NeverLooksLikeAFailure) {
  EXPECT_EQ(RequestIdAfter(0x7FFFFFFF), 0x80000000);
  EXPECT_EQ(RequestIdAfter(0xFFFFFFFE), 1);
  EXPECT_EQ(RequestIdAfter(0xFFFFFFFF), 1);
}

TEST_F(MailApiTest, EachCallReachesItsOperation) {
  OpenInbox();
  EXPECT_EQ(MailApiCancel(1), -1);
  EXPECT_EQ(MailApiFolderExists(kSession, "INBOX"), 1);
  const MailParamEntry filter = {
      Connector::kNewGroup, FilterField::kUid, Comparison::kGreater, {"1"}};
  const MailSortKey key = {SortCode::kUid, SortOrder::kAscending};
  EXPECT_EQ(MailApiGetMessageCount(kSession, &filter, 1), 2);
  EXPECT_EQ(Await(MailApiGetMessagesInfo(kSession, 5, 1, &key, 1, &filter, 1)).result, 0);
  EXPECT_EQ(Replies().end()[-2].sequence, 2);
  EXPECT_EQ(Await(MailApiGetMessagesInfo(kSession, 5, 0, &key, -1, nullptr, 3)).result, -8);
  MailMessageInfo info;
  EXPECT_EQ(MailApiGetMessageInfo(kSession, "2", &info), 0);
  EXPECT_STREQ(info.uid, "2");

  const std::string_view eml = "Content-Type: text/plain\r\n\r\nhi";
  service_.Answer(7, Body(3840).Word(12, eml.size()).Text(20, eml));
  const uint32_t message = Await(MailApiGetMessage(kSession, "2")).value;
  const char* text = nullptr;
  uint32_t size = 0;
  PartType type = PartType::kOther;
  EXPECT_EQ(MailApiGetText(message, &text), 0);
  EXPECT_STREQ(text, "hi");
  EXPECT_EQ(MailApiGetPartCount(message), 1);
  EXPECT_EQ(MailApiGetPartType(message, 0, &type), 0);
  EXPECT_EQ(type, PartType::kTextPlain);
  EXPECT_EQ(MailApiGetAttachedData(message, 0, &text, &size), 0);
  EXPECT_EQ(size, 4);

  MailApiSyncFolders(kSession);
  MailApiFetchNewMessages(kSession, 4, true);
  MailApiSyncMessages(kSession, 5, false);
  MailApiSetMessageFlag(kSession, "2", wire::kFlagSeen, true);
  EXPECT_EQ(Await(MailApiStopSession(kSession)).result, 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 7, 255, 2, 16, 16, 6, 2, 4, 25, 2, 13, 27}));
  EXPECT_EQ(service_.Sent(6).WordAt(12), -4);
  EXPECT_EQ(service_.Sent(13).WordAt(16), 0);
}

TEST_F(MailApiTest, ArgumentsAreCopiedInTheCallersEncoding) {
  OpenInbox();
  EXPECT_EQ(MailApiSetCharset(Encoding::kUtf16), 0);
  BlockClient();
  std::u16string name = u"\u4E00x";
  std::string uid = "12";
  MailApiSelectFolder(kSession, reinterpret_cast<const char*>(name.c_str()));
  const RequestId last = MailApiSetMessageFlag(kSession, uid.c_str(), 2, true);
  name[0] = u'?';
  uid[0] = '?';
  gate_.release();
  Await(last);
  service_.TakeCommands();
  EXPECT_EQ(service_.Sent(5).TextAt(12), "一x");
  EXPECT_EQ(service_.Sent(13).TextAt(20), "12");
}

TEST_F(MailApiTest, ThereIsOneClientAtATime) {
  const char* text = nullptr;
  EXPECT_EQ(MailApiStartSession(-1), kRequestNoClient);
  EXPECT_EQ(MailApiSelectFolder(0, "\0"), kRequestNoClient);
  EXPECT_EQ(MailApiGetPartCount(1), -1);
  EXPECT_EQ(MailApiFolderExists(0, "a"), 0);
  EXPECT_NE(MailApiGetText(1, &text), kErrNoTextPart);
  MailApiClientStop();

  for (const auto call : {test::Call::kCreateThread, test::Call::kStartThread}) {
    faults_.FailNth({call}, 1);
    EXPECT_EQ(Initialize(), 0);
    EXPECT_EQ(MailApiStartSession(-1), kRequestNoClient);
  }
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Initialize(), 1);
    EXPECT_EQ(Initialize(), 0);
    EXPECT_EQ(MailApiSetCharset(Encoding{3}), -8);
    EXPECT_TRUE(test::Device().Exists("ur0/temp/attach/mailwork"));
    MailApiClientStop();
    EXPECT_FALSE(test::Device().Exists("ur0/temp/attach/mailwork"));
  }
}

TEST_F(MailApiTest, ANewRuntimeStartsAfresh) {
  OpenInbox();
  MailApiClientStop();
  StartRuntime();
  replies_.clear();
  Initialize();
  MailApiStartSession(kNetworkAccount);
  EXPECT_EQ(Await(MailApiSelectFolder(0, reinterpret_cast<const char*>(u"INBOX"))).result, 0);
  service_.TakeCommands();
  EXPECT_EQ(service_.Sent(1).WordAt(0), 1);
}

TEST_F(MailApiTest, CallersOnManyThreadsEachGetTheirOwnResult) {
  Initialize();
  std::vector<std::jthread> callers;
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([i] {
      for (int n = 0; n < 200; ++n) {
        EXPECT_EQ(i % 2 == 0 ? MailApiGetPartCount(9) : MailApiGetMessageCount(9, nullptr, 0),
                  i % 2 == 0 ? -5 : -3);
      }
    });
  }
}

TEST_F(MailApiTest, StoppingDropsTheQueuedCallsAndReleasesTheirCallers) {
  OpenInbox();
  BlockClient();
  const size_t replies = Replies().size();
  EXPECT_TRUE(IsIssued(MailApiSetMessageFlag(kSession, "1", 2, true)));
  faults_.Watch(test::Call::kHeapAlloc);
  auto waiting =
      std::async(std::launch::async, [] { return MailApiFolderExists(kSession, "INBOX"); });
  // The second allocation, for its place in the queue, is made under the lock that a stop takes.
  ASSERT_TRUE(test::Eventually([&] { return faults_.Seen(test::Call::kHeapAlloc).size() >= 2; }));
  const std::jthread stopper(MailApiClientStop);
  EXPECT_EQ(waiting.get(), -1);
  EXPECT_EQ(MailApiStopSession(kSession), kRequestNoClient);
  EXPECT_EQ(Initialize(), 0) << "the old client still runs";
  gate_.release();
  MailApiClientStop();
  EXPECT_EQ(Replies().size(), replies);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

TEST_F(MailApiTest, ACallWithoutMemoryIsNotIssued) {
  for (int n = 1; n <= 3; ++n) {
    faults_.FailNth({test::Call::kHeapAlloc}, n);
    EXPECT_EQ(Initialize(), 0) << n;
  }
  OpenInbox();
  const size_t replies = Replies().size();
  const MailParamEntry filter = {};
  const MailSortKey key = {};
  for (int n = 1; n <= 4; ++n) {
    faults_.FailNth({test::Call::kHeapAlloc}, n);
    EXPECT_EQ(MailApiGetMessagesInfo(kSession, 1, 0, &key, 1, &filter, 1), 0) << n;
  }
  for (int n = 1; n <= 2; ++n) {
    const char* text = nullptr;
    faults_.FailNth({test::Call::kHeapAlloc}, n);
    EXPECT_EQ(MailApiGetMessageCount(kSession, nullptr, 0), -1);
    faults_.FailNth({test::Call::kHeapAlloc}, n);
    EXPECT_EQ(MailApiFolderExists(kSession, "INBOX"), 0);
    faults_.FailNth({test::Call::kHeapAlloc}, n);
    EXPECT_EQ(MailApiGetText(1, &text), -15);
  }
  EXPECT_EQ(MailApiCancel(1), -1);
  EXPECT_EQ(Replies().size(), replies);
}

}  // namespace
}  // namespace orv::mail_client
