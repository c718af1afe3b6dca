// The loaded module on the real service, through the public interface alone.

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inbox/loaded_module.h"
#include "service/server_messages.h"
#include "support/eventually.h"
#include "support/service_process.h"

namespace orv::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;
using testing::UnorderedElementsAreArray;

constexpr int32_t kOk = ORV_ZQ_MESSAGE_OK;
constexpr uint32_t kEverything =
    ORV_ZQ_MESSAGE_OPTION_INCLUDE_USED | ORV_ZQ_MESSAGE_OPTION_INCLUDE_EXPIRED;

std::string Multipart(const std::vector<std::string>& parts) {
  std::string message = "From: bob@example.net\r\nTo: " + std::string(kUserAddress) +
                        "\r\nContent-Type: multipart/mixed; boundary=cut\r\n\r\n";
  for (const std::string& part : parts) message += "--cut\r\n" + part + "\r\n";
  return message + "--cut--\r\n";
}

std::string TextPart(const std::string& text) { return "Content-Type: text/plain\r\n\r\n" + text; }

std::string DataPart(const std::string& base64) {
  return "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         base64;
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  while (times-- > 0) text += piece;
  return text;
}

class Messages : public testing::Test {
 protected:
  Messages() {
    Device().SignIn();
    std::filesystem::create_directories(Device().Path("server/INBOX"));
    service_.emplace();
    module_.module_start();
  }
  ~Messages() override { module_.module_stop(); }

  int32_t Init(uint32_t options = 0, uint32_t mode = ORV_ZQ_MESSAGE_MODE_KIND_7) {
    const OrvZqMessageInitParam param = {ORV_ZQ_MESSAGE_VERSION, mode, options, {}};
    return module_.orvZqMessageInitWithParam(&param);
  }
  void InitAndSync(uint32_t options = 0) {
    ASSERT_EQ(Init(options), kOk);
    ASSERT_EQ(module_.orvZqMessageSyncMessage(), kOk);
  }

  // All messages, and the unseen ones.
  std::pair<uint32_t, uint32_t> Counts() {
    std::pair<uint32_t, uint32_t> counts = {UINT32_MAX, UINT32_MAX};
    EXPECT_EQ(module_.orvZqMessageGetEntryCount(&counts.first, &counts.second), kOk);
    return counts;
  }

  std::vector<OrvZqMessageEntry> Entries(int32_t offset = 0, int32_t count = 50) {
    std::vector<OrvZqMessageEntry> entries(count);
    uint32_t listed = 1;
    EXPECT_EQ(module_.orvZqMessageGetEntries(offset, count, entries.data(), &listed), kOk);
    entries.resize(listed);
    return entries;
  }

  std::vector<std::string> Ids(int32_t offset = 0, int32_t count = 50) {
    std::vector<std::string> ids;
    for (const OrvZqMessageEntry& entry : Entries(offset, count)) ids.push_back(entry.messageId);
    return ids;
  }

  // Empty when the call leaves its outputs untouched.
  static std::optional<std::string> Read(decltype(&orvZqMessageGetMessage) read, const char* id,
                                         uint32_t capacity = 200000) {
    std::string buffer(capacity + 1, '#');
    uint32_t size = UINT32_MAX;
    EXPECT_EQ(read(id, buffer.data(), capacity, &size), kOk) << id;
    const size_t written = size == UINT32_MAX ? 0 : size;
    EXPECT_EQ(buffer.find_first_not_of('#', written), std::string::npos) << id;
    return size == UINT32_MAX ? std::nullopt : std::optional(buffer.substr(0, size));
  }

  std::optional<ServiceProcess> service_;
  const inbox::LoadedModule module_{ORV_MODULE};
};

TEST_F(Messages, ASyncOfSeveralBatchesIsListedNewestFirstPageByPage) {
  std::vector<std::string> newest_first;
  for (int i = 0; i < 120; ++i) {
    const std::string uid = std::to_string(i * 7 % 120 + 1);
    Deliver(uid,
            Message("Hello", "Date: 1 Jan " + std::to_string(2200 - i) + " 00:00:00 +0000\r\n"));
    newest_first.push_back(uid);
  }
  ASSERT_EQ(Init(), kOk);
  EXPECT_THAT(Counts(), Pair(0, 0));
  EXPECT_THAT(Ids(), ElementsAre());

  ASSERT_EQ(module_.orvZqMessageSyncMessage(), kOk);
  EXPECT_THAT(Counts(), Pair(120, 120));
  std::vector<std::string> listed;
  for (const int32_t offset : {0, 50, 100, 150}) {
    for (const std::string& id : Ids(offset)) listed.push_back(id);
  }
  EXPECT_EQ(listed, newest_first);

  std::filesystem::remove(Device().Path("server/INBOX/" + newest_first[1] + ".eml"));
  ASSERT_EQ(module_.orvZqMessageSyncMessage(), kOk);
  EXPECT_THAT(Ids(0, 2), ElementsAre(newest_first[0], newest_first[2]));
}

TEST_F(Messages, AnEntryHasLocalDatesTheSenderAndTheStartOfTheText) {
  setenv("TZ", "<+0530>-5:30", 1);
  tzset();
  Deliver("17", Message(Repeated("語", 100),
                        "Date: Thu, 29 Feb 2024 18:30:05 -0500\r\n"
                        "X-GrpMsg-ExpiredDate: 2999-12-31T20:00:00Z\r\n"));
  InitAndSync();
  const OrvZqMessageEntry entry = Entries().at(0);
  EXPECT_STREQ(entry.messageId, "17");
  EXPECT_THAT(entry.date, FieldsAre(2024, 3, 1, 5, 0, 5, 0));
  EXPECT_THAT(entry.expiryDate, FieldsAre(3000, 1, 1, 1, 30, 0, 0));
  EXPECT_STREQ(reinterpret_cast<const char*>(entry.senderId), "bob");
  EXPECT_EQ(entry.preview, Repeated("語", 42));
  EXPECT_EQ(entry.flags, 0);
  EXPECT_THAT(entry.reserved, testing::Each(0));
}

TEST_F(Messages, TheModeTheOptionsAndTheApplicationChooseWhatIsCountedAndListed) {
  Deliver("1", Message("Plain"));
  Deliver("2", Message("Not yet expired", "X-GrpMsg-ExpiredDate: 2999-01-01T00:00:00Z\r\n"));
  Deliver("3", Message("Expired", "X-GrpMsg-ExpiredDate: 2001-01-01T00:00:00Z\r\n"));
  Deliver("4", Message("Used"));
  Deliver("5", Message("Other kind", "X-GrpMsg-MessageKind: 4\r\n"));
  Deliver("6", Message("Other application", "X-GrpMsg-ZQCommunicationID: GAME12345_07\r\n"));
  Deliver("7", "From: bob@example.net\r\nTo: carol@example.net\r\n\r\nOther addressee");
  InitAndSync();
  ASSERT_EQ(module_.orvZqMessageSetMessageFlag("4"), kOk);

  const auto expect_ids = [&](uint32_t options, uint32_t mode,
                              const std::vector<std::string>& ids) {
    ASSERT_EQ(module_.orvZqMessageTerm(), kOk);
    ASSERT_EQ(Init(options, mode), kOk);
    EXPECT_THAT(Ids(), UnorderedElementsAreArray(ids));
    EXPECT_THAT(Counts(), Pair(ids.size(), ids.size()));
  };
  expect_ids(0, 1, {"1", "2"});
  expect_ids(ORV_ZQ_MESSAGE_OPTION_INCLUDE_USED, 1, {"1", "2", "4"});
  expect_ids(ORV_ZQ_MESSAGE_OPTION_INCLUDE_EXPIRED, 1, {"1", "2", "3"});
  expect_ids(kEverything, 1, {"1", "2", "3", "4"});
  expect_ids(0, 2, {"5"});
  Device().Write("app0/orv_sys/param.sfo", "communication_id=GAME12345_07\n");
  expect_ids(0, 1, {"6"});
}

TEST_F(Messages, OptionsOutliveTermAndARefusedInit) {
  Deliver("1", Message("Expired", "X-GrpMsg-ExpiredDate: 2001-01-01T00:00:00Z\r\n"));
  InitAndSync(kEverything);
  EXPECT_EQ(Init(0), ORV_ZQ_MESSAGE_ERROR_ALREADY_INITIALIZED);
  EXPECT_THAT(Counts(), Pair(1, 1));
  ASSERT_EQ(module_.orvZqMessageTerm(), kOk);
  ASSERT_EQ(module_.orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7), kOk);
  EXPECT_THAT(Counts(), Pair(1, 1));

  module_.module_stop();
  module_.module_start();
  ASSERT_EQ(module_.orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7), kOk);
  EXPECT_THAT(Counts(), Pair(0, 0));
}

TEST_F(Messages, TheTextComesByteForByteAndMarksTheMessageAsSeen) {
  const std::string long_text = Repeated("Grüße aus 東京\r\n", 1000);
  Deliver("1", Message(long_text));
  Deliver("2", Message(""));
  Deliver("3", Multipart({DataPart("AAAA"), DataPart("AAAA")}));
  Deliver("4", Message(std::string(32'767, 'x')));
  Deliver("6", Message(std::string(32'766, 'x')));
  InitAndSync();
  const auto text = module_.orvZqMessageGetMessage;
  EXPECT_EQ(Read(text, "1"), long_text);
  EXPECT_EQ(Read(text, "1", 3), "Gr\xC3");
  EXPECT_EQ(Read(text, "2"), "");
  EXPECT_EQ(Read(text, "3"), std::nullopt);
  EXPECT_TRUE(Read(text, "6") == std::string(32'766, 'x'));

  char byte = 0;
  uint32_t size = 0;
  EXPECT_EQ(text("4", &byte, 1, &size), ORV_ZQ_MESSAGE_ERROR_SERVICE) << "too long";
  EXPECT_EQ(text("5", &byte, 1, &size), ORV_ZQ_MESSAGE_ERROR_SERVICE) << "unknown";
  EXPECT_THAT(Counts(), Pair(5, 1));
}

TEST_F(Messages, TheLastAttachedDataComesByteForByteAndMarksNothing) {
  // "AP8K" is the bytes 00 FF 0A. The large one does not fit the client's buffers.
  const std::string large = Repeated(std::string("\0\xFF\n", 3), 19 * 2000);
  Deliver("1", Multipart({DataPart("Zmlyc3Q="), TextPart("Two"), DataPart("AP8K")}));
  Deliver("2",
          Multipart({TextPart("Large"), DataPart(Repeated(Repeated("AP8K", 19) + "\r\n", 2000))}));
  Deliver("3", Message("None"));
  InitAndSync();
  const auto data = module_.orvZqMessageGetAttachedData;
  std::string buffer(8, '#');
  uint32_t size = 0;
  EXPECT_EQ(data("1", buffer.data(), buffer.size(), &size), kOk);
  EXPECT_EQ(buffer.substr(0, size), large.substr(0, 3));
  EXPECT_TRUE(Read(data, "2") == large);
  EXPECT_EQ(Read(data, "2", 4), large.substr(0, 4));
  EXPECT_EQ(Read(data, "3"), std::nullopt);
  EXPECT_THAT(Counts(), Pair(3, 3));
}

TEST_F(Messages, OfflineTheStoredMessagesCanStillBeReadAndFlagged) {
  Deliver("1", Message("Stored"));
  InitAndSync(kEverything);
  std::filesystem::remove_all(Device().Path("server"));
  EXPECT_EQ(module_.orvZqMessageSyncMessage(), ORV_ZQ_MESSAGE_ERROR_CACHE_ONLY);
  EXPECT_EQ(module_.orvZqMessageSetMessageFlag("1"), kOk);
  EXPECT_EQ(Entries().at(0).flags, ORV_ZQ_MESSAGE_FLAG_USED);
  EXPECT_EQ(Read(module_.orvZqMessageGetMessage, "1"), "Stored");
  EXPECT_EQ(Entries().at(0).flags, ORV_ZQ_MESSAGE_FLAG_USED | ORV_ZQ_MESSAGE_FLAG_SEEN);
  EXPECT_THAT(Counts(), Pair(1, 0));
}

TEST_F(Messages, SignedOutTheLibraryStartsButShowsNothing) {
  Device().SignOut();
  ASSERT_EQ(Init(), kOk);
  uint32_t count = 0;
  EXPECT_EQ(module_.orvZqMessageSyncMessage(), ORV_ZQ_MESSAGE_ERROR_SERVICE);
  EXPECT_EQ(module_.orvZqMessageGetEntryCount(&count, &count), ORV_ZQ_MESSAGE_ERROR_SERVICE);
  EXPECT_EQ(module_.orvZqMessageTerm(), kOk);
}

TEST_F(Messages, WithoutTheServiceCallsFailUntilItIsBackForANewInit) {
  service_.reset();
  EXPECT_EQ(Init(), ORV_ZQ_MESSAGE_ERROR_SERVICE);
  EXPECT_EQ(module_.orvZqMessageSyncMessage(), ORV_ZQ_MESSAGE_ERROR_SERVICE);
  EXPECT_EQ(module_.orvZqMessageTerm(), kOk);

  service_.emplace();
  InitAndSync();
  service_->Kill();
  EXPECT_EQ(module_.orvZqMessageSyncMessage(), ORV_ZQ_MESSAGE_ERROR_SERVICE);
  EXPECT_EQ(module_.orvZqMessageTerm(), kOk);
}

TEST_F(Messages, AbortEndsTheCallsOfOtherThreadsAndInitStartsAfresh) {
  Deliver("1", Message("Again and again"));
  InitAndSync();
  std::atomic<int> reads = 0;
  const auto read_until_aborted = [&] {
    for (;; ++reads) {
      char text[32] = {};
      uint32_t size = 0;
      const int32_t result = module_.orvZqMessageGetMessage("1", text, sizeof(text) - 1, &size);
      if (result != kOk) return result;
      EXPECT_STREQ(text, "Again and again");
    }
  };
  std::future<int32_t> readers[] = {std::async(std::launch::async, read_until_aborted),
                                    std::async(std::launch::async, read_until_aborted)};
  EXPECT_TRUE(Eventually([&] { return reads >= 3; }));
  EXPECT_EQ(module_.orvZqMessageAbort(), kOk);
  for (std::future<int32_t>& reader : readers) {
    EXPECT_EQ(reader.get(), ORV_ZQ_MESSAGE_ERROR_TERMINATED);
  }

  ASSERT_EQ(Init(), kOk);
  EXPECT_THAT(Counts(), Pair(1, 0));
}

}  // namespace
}  // namespace orv::test
