// The exports on the real service, where a test needs the seam.

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "message_lib/started_module.h"
#include "service/server_messages.h"
#include "support/service_process.h"

namespace orv::test {
namespace {

constexpr uint32_t kUntouched = 0xEEEE;

class Inbox : public StartedModule {
 protected:
  void SetUp() override {
    DeliverMany(3);
    service_.emplace();
    ASSERT_EQ(Init(), kOk);
    ASSERT_EQ(orvZqMessageSyncMessage(), kOk);
  }

  static uint32_t Unseen() {
    uint32_t total = 0;
    uint32_t unseen = kUntouched;
    EXPECT_EQ(orvZqMessageGetEntryCount(&total, &unseen), kOk);
    return unseen;
  }

  std::optional<ServiceProcess> service_;
};

TEST_F(Inbox, CallersAtTheSameTimeEachGetTheirOwnResult) {
  const auto read_often = [](const std::string& uid, int32_t expected) {
    for (int round = 0; round < 15; ++round) {
      char text[16] = {};
      uint32_t size = 0;
      EXPECT_EQ(orvZqMessageGetMessage(uid.c_str(), text, sizeof(text) - 1, &size), expected);
      EXPECT_EQ(text, expected == kOk ? "Text " + uid : "");
    }
  };
  std::vector<std::future<void>> callers;
  for (int uid = 1; uid <= 6; ++uid) {
    callers.push_back(std::async(std::launch::async, read_often, std::to_string(uid),
                                 uid <= 3 ? kOk : kServiceError));
  }
}

TEST_F(Inbox, AListingWithoutMemoryIsWholeOrAnErrorThatWritesNothing) {
  for (int n = 1;; ++n) {
    const auto fail = n % 2 == 0 ? &Faults::FailNth : &Faults::FailFrom;
    OrvZqMessageEntry entries[3] = {};
    uint32_t listed = kUntouched;
    (faults_.*fail)({Call::kHeapAlloc}, n, platform::kErrNoMemory);
    const int32_t result = orvZqMessageGetEntries(0, 3, entries, &listed);
    const bool fired = faults_.Fired();
    faults_.Lift();
    if (result == kOk) {
      ASSERT_EQ(listed, 3) << n;
      ASSERT_STREQ(entries[2].preview, "Text 1") << n;
    } else {
      ASSERT_TRUE(fired) << n;
      ASSERT_THAT(result, testing::AnyOf(kRequestFailed, kServiceError)) << n;
      ASSERT_EQ(listed, kUntouched) << n;
      ASSERT_STREQ(entries[0].messageId, "") << n;
    }
    if (!fired) break;
  }
}

TEST_F(Inbox, ATextThatCannotBeReadIsAnErrorAndStaysUnseen) {
  // Too large to be handed over in memory, so it is read from a file.
  Deliver("9", Message("Short text", "X-Padding: " + std::string(40000, 'x') + "\r\n"));
  ASSERT_EQ(orvZqMessageSyncMessage(), kOk);
  bool failed_once = false;
  for (int n = 1;; ++n) {
    char text[16] = {};
    uint32_t size = kUntouched;
    faults_.FailFrom({Call::kFileRead}, n);
    const int32_t result = orvZqMessageGetMessage("9", text, sizeof(text) - 1, &size);
    faults_.Lift();
    if (result == kOk) {
      EXPECT_STREQ(text, "Short text") << n;
      break;
    }
    failed_once = true;
    ASSERT_EQ(result, kServiceError) << n;
    ASSERT_EQ(size, kUntouched) << n;
    ASSERT_EQ(Unseen(), 4) << n;
  }
  EXPECT_TRUE(failed_once);
  EXPECT_EQ(Unseen(), 3);
}

}  // namespace
}  // namespace orv::test
