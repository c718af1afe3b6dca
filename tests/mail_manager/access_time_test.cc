/*
 * Checks the reports that message searches send to a service about the messages they found. A
 * search hands its report to a sender thread, which passes it on as command 0x1012, in several
 * chunks if it is long, while holding the lock that mail exchanges share. The tests search first
 * and then read the requests through Chunks, which restarts the store so that the sender has
 * ended. Failures in sending, waiting or locking may cost a report but must not change the result
 * of the search.
 */
#include "mail_manager/ipmi_lock.h"
#include "platform/ipc_client.h"
#include "store_fixture.h"
#include "support/eventually.h"
#include "support/scripted_service.h"

namespace orv::mail_manager {
namespace {

using enum MsgsResult;
using test::Call;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class AccessTimeTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_EQ(client_.Connect(), 0);
    Restart();
  }

  // Leaves INBOX selected. Chunks comes through here too, so a test that needs another selection
  // has to make it again after reading the chunks.
  void Restart() {
    Stop();
    ASSERT_TRUE(Start(&client_));
    ASSERT_EQ(Select("INBOX"), kSuccess);
  }

  // What the service has been sent once the sender has ended.
  std::vector<std::string> Chunks() {
    Restart();
    std::vector<std::string> chunks;
    for (const test::ServiceRequest& request : service_.TakeRequests()) {
      EXPECT_EQ(request.command, 0x1012u);
      // Each body ends with one zero byte, which is not part of the text and is cut off.
      EXPECT_EQ(request.body.back(), std::byte{0});
      chunks.emplace_back(reinterpret_cast<const char*>(request.body.data()),
                          request.body.size() - 1);
    }
    return chunks;
  }

  // Adds the one message whose report has `size` bytes, and answers that report.
  std::string PrepareReport(size_t size) {
    // The UID is what brings the report to `size`: the head has 23 bytes and the line end 2, so
    // 3839 needs a UID of 3814. `size` must therefore not be below 25.
    const std::string head = "FUNCTION VunMail\r\nAT 1,";
    const std::string uid(size - head.size() - 2, 'u');
    db_.Run("DELETE FROM Mail");
    db_.Insert("Mail", {{"FolderID", "1"}, {"UID", uid}});
    return head + uid + "\r\n";
  }

  test::ScriptedService service_;
  platform::IpcClient client_{{.service_name = {"OrvMailResident"}}};
};

TEST_F(AccessTimeTest, NamesEachHitWithItsFolder) {
  db_.AddMessages(kInbox, 2);
  db_.AddMessages(5, 1);
  // The subject holds a comma and a line break, the very characters that separate fields and rows,
  // and it comes before the UID. The report must still name UIDs 1 and 2.
  db_.Run("UPDATE Mail SET Subject = 'a,' || char(13, 10)");
  ASSERT_EQ(Search({.select = {"Subject", "UID"}}), kSuccess);
  EXPECT_THAT(Result(), testing::EndsWith("\",2")) << "the result is not split";
  EXPECT_THAT(Chunks(), ElementsAre("FUNCTION VunMail\r\nAT 1,1\r\nAT 1,2\r\n"));

  // With no folder selected, the folder of each hit comes from the FolderID column. Offset 1 skips
  // the first message and limit 2 leaves 1,2 and 5,1.
  ASSERT_EQ(Select(""), kSuccess);
  const auto in_any_folder =
      Request{.select = {"UID", "FolderID"}, .limit = 2, .offset = 1}.Record();
  ASSERT_EQ(orvMsgsSearchMailGroup(handle_, in_any_folder.get(), 0, nullptr), kSuccess);
  EXPECT_THAT(Chunks(), ElementsAre("FUNCTION VunMail\r\nAT 1,2\r\nAT 5,1\r\n"));

  test::Database(test::kCacheDb)
      .Run("INSERT INTO Mail(Account,FolderID,UID) VALUES('acct1',12,345)");
  // The condition on FolderID supplies the 12, although Restart has selected INBOX, which is
  // folder 1.
  ASSERT_EQ(Search({.where = {{{"FolderID", Operator::kEqual, "12"}}},
                    .function = MsgsFunction::kCache,
                    .account = "acct1"}),
            kSuccess);
  EXPECT_THAT(Chunks(), ElementsAre("ACCOUNT acct1\r\nFUNCTION Cache\r\nAT 12,345\r\n"));
}

TEST_F(AccessTimeTest, ReportsNothingWithoutAHitThatItCanName) {
  EXPECT_EQ(Find({}), "");
  // The line break in this UID would start a line of its own in the report, so the hit is left
  // out.
  db_.Insert("Mail", {{"FolderID", "1"}, {"UID", "1\r\nACCOUNT other"}});
  EXPECT_EQ(Search({}), kSuccess);
  db_.AddMessages(kInbox, 1);
  EXPECT_EQ(Search({.select = {"Subject"}}), kSuccess);
  EXPECT_EQ(Search({.select = {"FolderID"}, .table = Table::kFolder}), kSuccess);
  // With neither a selected folder nor FolderID among the columns, a hit has a UID but no folder
  // to name.
  ASSERT_EQ(Select(""), kSuccess);
  EXPECT_EQ(Search({}), kSuccess);
  EXPECT_THAT(Chunks(), IsEmpty());
}

TEST_F(AccessTimeTest, ALongReportAnnouncesItsChunks) {
  // A chunk carries 3839 characters. The line "PACKET 2" with its line end takes 10 of them, so
  // two chunks hold 2 * 3839 - 10 = 7668. Nine hold 34,541, and from ten on the line has 11
  // characters, which makes 38,379 the limit and 38,380 the first report with 11 chunks.
  const std::pair<size_t, size_t> sizes_and_chunks[] = {
      {3839, 1}, {3840, 2}, {7668, 2}, {7669, 3}, {34'541, 9}, {34'542, 10}, {38'380, 11}};
  for (const auto& [size, count] : sizes_and_chunks) {
    const std::string report = PrepareReport(size);
    ASSERT_EQ(Search({}), kSuccess);
    const std::vector<std::string> chunks = Chunks();
    EXPECT_EQ(chunks.size(), count) << size;
    std::string sent;
    for (const std::string& chunk : chunks) sent += chunk;
    EXPECT_TRUE(sent == (count > 1 ? "PACKET " + std::to_string(count) + "\r\n" : "") + report);
  }
}

TEST_F(AccessTimeTest, AFailedReportEndsWithoutFailingTheSearch) {
  // 9000 bytes need three chunks, so when the second invoke fails one has arrived, and the third
  // is not tried.
  PrepareReport(9000);
  const struct {
    Call call;
    int nth;
    size_t chunks;
  } cases[] = {{Call::kCreateThread, 1, 0}, {Call::kStartThread, 1, 0}, {Call::kIpcInvoke, 2, 1}};
  for (const auto& [call, nth, chunks] : cases) {
    faults_.FailNth({call}, nth);
    EXPECT_EQ(Search({}), kSuccess);
    EXPECT_THAT(Chunks(), SizeIs(chunks));
  }
}

TEST_F(AccessTimeTest, AnEndedSenderCostsTheNextReportOnePause) {
  db_.AddMessages(kInbox, 1);
  faults_.Watch(Call::kDelay);
  ASSERT_EQ(Search({}), kSuccess);
  EXPECT_THAT(faults_.Seen(Call::kDelay), IsEmpty());

  // Whether the sender has ended shows only in the pauses, so try until one had.
  EXPECT_TRUE(test::Eventually([&] {
    faults_.Watch(Call::kDelay);
    EXPECT_EQ(Search({}), kSuccess);
    EXPECT_THAT(faults_.Seen(Call::kDelay), testing::Not(IsEmpty()));
    // A single pause means that the sender before had ended by then. If it was still busy there
    // are more, and another round is tried.
    return faults_.Seen(Call::kDelay) == std::vector<int64_t>{200'000};
  }));
}

TEST_F(AccessTimeTest, TheSenderWaitsForAnExchangeAndALaterReportIsDropped) {
  db_.AddMessages(kInbox, 2);
  {
    const ScopedIpmiLock exchange;
    ASSERT_TRUE(exchange.ok());
    EXPECT_EQ(Find({.limit = 1}), "1");
    faults_.Watch(Call::kDelay);
    EXPECT_EQ(Find({}), "1 2");
    // The sender is stuck behind `exchange`, so the second search gives up after 50 pauses and
    // drops its report, yet returns its result.
    EXPECT_THAT(faults_.Seen(Call::kDelay), SizeIs(50));
    EXPECT_THAT(service_.TakeRequests(), IsEmpty());
  }
  EXPECT_THAT(Chunks(), ElementsAre("FUNCTION VunMail\r\nAT 1,1\r\n"));
}

TEST_F(AccessTimeTest, AnExchangeMayGoAheadUnlessASenderCouldCrossIt) {
  db_.AddMessages(kInbox, 1);
  faults_.FailNth({Call::kOpenNamedMutex}, 1);
  EXPECT_FALSE(ScopedIpmiLock().ok());

  // If the mutex cannot be created there is no sender either, so an exchange has nothing to wait
  // for and may go ahead. When it merely cannot be opened, as before, a sender may exist and the
  // lock must fail. Creation has to keep failing because Chunks restarts once more.
  faults_.FailFrom({Call::kCreateNamedMutex}, 1);
  Restart();
  EXPECT_TRUE(ScopedIpmiLock().ok());
  EXPECT_EQ(Search({}), kSuccess);
  EXPECT_THAT(Chunks(), IsEmpty());
}

}  // namespace
}  // namespace orv::mail_manager
