#include <sys/stat.h>

#include "platform/clock.h"
#include "service/service_fixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

using Sync = ServiceTest;

TEST_F(Sync, BringsNewMessagesInAndDropsTheGoneButKeepsFlags) {
  DeliverMany(170);
  client_->Sync();
  EXPECT_EQ(StoredUids(), Files("server/INBOX"));
  EXPECT_EQ(client_->SetFlags("1", wire::kFlagSeen | wire::kFlagAttachmentUsed), wire::kResultOk);
  EXPECT_EQ(client_->SetFlags("2", wire::kFlagFlagged | wire::kFlagForwarded | wire::kFlagDeleted),
            wire::kResultOk);

  for (int uid = 4; uid <= 170; ++uid) {
    fs::remove(Device().Path("server/INBOX/" + std::to_string(uid) + ".eml"));
  }
  Deliver("new", Message("Hello"));
  client_->Sync();

  EXPECT_THAT(Rows("SELECT UID, Seen, Deleted, Flags FROM Mail ORDER BY UID"),
              ElementsAre("1|1|0|000001", "2|0|1|010100", "3|0|0|000000", "new|0|0|000000"));
  EXPECT_THAT(Files("appdata"), ElementsAre("1", "2", "3", "new"));
  EXPECT_THAT(Files("server/INBOX"), ElementsAre("1", "2", "3", "new")) << "a sync deletes nothing";
  EXPECT_EQ(Log(), "");
}

TEST_F(Sync, CommitsOnceForEachBatch) {
  // SQLite counts the commits in four big-endian bytes of the file's header.
  const auto commits = [] { return uint8_t(Device().Read("appdata/messages.db")[27]); };
  DeliverMany(150);
  const int before = commits();
  client_->Sync();
  EXPECT_EQ(commits() - before, 3);
  client_->Sync();
  EXPECT_EQ(commits() - before, 3);
  fs::remove_all(Device().Path("server/INBOX"));
  client_->Sync();
  EXPECT_EQ(commits() - before, 6);
  EXPECT_THAT(Rows("SELECT UID FROM Mail UNION SELECT GroupId FROM VunGroup"), IsEmpty());
}

TEST_F(Sync, TakesTheColumnsFromTheHeader) {
  const std::string message =
      "Date: Mon, 03 Feb 2031 01:05:06 +0900\r\n"
      "From: =?ISO-8859-1?Q?Ren=E9?= <rene@example.net>\r\n"
      "To: \"Doe, J\" <j@example.net>,\r\n\talice@example.net\r\n"
      "Cc: c@example.net\r\n"
      "Subject: =?UTF-8?B?5pel5pys?= trip\r\n"
      "X-GrpMsg-MessageKind: 4\r\n"
      "X-GrpMsg-TitleID: T1\r\n"
      "x-grpmsg-zqcommunicationid: OTHER0001_02\r\n"
      "X-GrpMsg-TitleName: Größe \U0001F600!\r\n"
      "X-GrpMsg-ExpiredDate: 2032-01-01T00:30:00+01:00\r\n"
      "X-GrpMsg-Envelope: gold\r\n"
      "Content-Type: multipart/mixed; boundary=outer\r\n\r\n"
      "--outer\r\nContent-Type: multipart/alternative; boundary=inner\r\n\r\n"
      "--inner\r\nContent-Type: text/html\r\n\r\n<p>no</p>\r\n"
      "--inner\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n\r\nCaf=E9\r\n--inner--\r\n"
      "--outer\r\nContent-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment\r\n\r\ndata\r\n--outer--\r\n";
  Deliver("full", message);
  client_->Sync();

  EXPECT_THAT(
      Rows("SELECT DateTime, Subject, Preview, Attach, Size FROM Mail"),
      ElementsAre("2031-02-02T16:05:06Z|日本 trip|Café|1|" + std::to_string(message.size())));
  EXPECT_THAT(Rows("SELECT From_, FromEnc, ToEnc, Cc FROM Mail"),
              ElementsAre("René <rene@example.net>|=?ISO-8859-1?Q?Ren=E9?= <rene@example.net>|"
                          "\"Doe, J\" <j@example.net>, alice@example.net|c@example.net"));
  EXPECT_THAT(Rows("SELECT X_GrpMsg_MessageKind, X_GrpMsg_TitleID, X_GrpMsg_ZQCommunicationID,"
                   " X_GrpMsg_TitleName, X_GrpMsg_ExpiredDate, X_GrpMsg_Envelope FROM Mail"),
              ElementsAre("4|T1|OTHER0001_02|Größe \uFFFD!|2031-12-31T23:30:00Z|gold"));
  EXPECT_THAT(Rows("SELECT MemberList FROM VunGroup JOIN Mail USING (GroupId)"),
              ElementsAre("alice@example.net,c@example.net,j@example.net,rene@example.net"));
}

TEST_F(Sync, FillsInWhatTheHeaderLeavesOut) {
  const std::string start = platform::FormatDateTime(platform::CurrentTick())->data();
  Deliver("bare", "To: alice@example.net\nDate: some day\n\nSubject: a body line\n");
  client_->Sync();

  EXPECT_EQ(Device().Read("appdata/bare.eml"),
            "To: alice@example.net\r\nDate: some day\r\n\r\nSubject: a body line\r\n");
  EXPECT_THAT(Rows("SELECT Subject, Preview, DateTime = RecvDate, RecvDate >= '" + start +
                   "', X_GrpMsg_MessageKind, X_GrpMsg_ZQCommunicationID, X_GrpMsg_ExpiredDate"
                   " FROM Mail"),
              ElementsAre("|Subject: a body line\r\n|1|1|7|DEMO00001_00|"));
}

TEST_F(Sync, LeavesTheLineFeedsOfABinaryPartAlone) {
  int count = 0;
  for (const std::string value : {" BINARY", "binary", "\t binary "}) {
    const std::string uid = std::to_string(++count);
    const std::string message = "Content-Transfer-Encoding:" + value + "\r\n\r\n\x01\n\x02";
    Deliver(uid, message);
    client_->Sync();
    EXPECT_EQ(Device().Read("appdata/" + uid + ".eml"), message) << value;
  }
}

TEST_F(Sync, ATextLargerThanTheHeapHasAPreview) {
  const std::pair<std::string, std::string> kWords[] = {
      {"8bit", "€uro"}, {"quoted-printable", "=E2=82=ACuro"}, {"base64", "4oKsdXJv"}};
  for (const auto& [encoding, word] : kWords) {
    std::string body;
    for (int i = 1; body.size() < 4'000'000; ++i) body.append(word).append(i % 6 ? "" : "\r\n");
    Deliver(encoding, Message(body, "Content-Transfer-Encoding: " + encoding + "\r\n"));
  }
  client_->Sync();
  EXPECT_THAT(Rows("SELECT substr(Preview, 1, 8), length(Preview) > 127 FROM Mail"),
              ElementsAre("€uro€uro|1", "€uro€uro|1", "€uro€uro|1"));
}

TEST_F(Sync, CutsHugeFieldsAtWholeCharactersAndAddresses) {
  std::string euros;
  std::string crowd = "To: ";
  for (int i = 0; i < 20'000; ++i) euros += "€";
  for (int i = 1000; i < 4000; ++i) crowd += "user" + std::to_string(i) + "@example.org,\r\n ";
  Deliver("1", "Subject: " + euros + "\r\nX-GrpMsg-TitleName: " + euros +
                   "\r\nFrom: " + std::string(5'000, 'n') + " <bob@example.net>\r\n" + crowd +
                   "alice@example.net\r\nContent-Type: text/plain\r\n\r\n" + euros);
  client_->Sync();

  for (const std::string column : {"Subject", "Preview", "X_GrpMsg_TitleName"}) {
    const std::string text = Rows("SELECT " + column + " FROM Mail").at(0);
    EXPECT_TRUE(text.size() > 127 && text.size() < 1024) << column << ": " << text.size();
    EXPECT_TRUE(euros.starts_with(text) && text.ends_with("€")) << column;
  }
  EXPECT_THAT(Rows("SELECT FromEnc, length(ToEnc) < 1024 FROM Mail"),
              ElementsAre("bob@example.net|1"));
  EXPECT_THAT(Rows("SELECT ToEnc FROM Mail").at(0),
              testing::MatchesRegex("(user[0-9]{4}@example.org(, |$))+"));
  EXPECT_THAT(Rows("SELECT To_ FROM Mail").at(0), HasSubstr(kUserAddress));
}

TEST_F(Sync, BadFilesDoNotStopTheOthers) {
  Deliver("good", Message("Hello"));
  Deliver("empty", "");
  Deliver("garbage", std::string("\xFF\xFE\0From:\r\n\"(<", 13));
  Deliver("torn",
          "Subject: Kept\r\nTo: \"\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b");
  Deliver(std::string(71, 'x'), Message("The name is too long for a UID"));
  Device().Write("server/INBOX/notes.txt", "No message");
  fs::create_directory(Device().Path("server/INBOX/folder.eml"));
  fs::create_symlink(Device().Path("profile.conf"), Device().Path("server/INBOX/link.eml"));
  ASSERT_EQ(mkfifo(Device().Path("server/INBOX/pipe.eml").c_str(), S_IRWXU), 0);
  client_->Sync();

  EXPECT_THAT(Rows("SELECT UID, Subject FROM Mail ORDER BY UID"),
              ElementsAre("empty|", "garbage|", "good|", "torn|Kept"));
  const std::string log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;
  EXPECT_LT(client_->Send(client_->About<wire::FetchMessageRequest>("link")), 0);
}

TEST_F(Sync, OneUidInTwoFoldersOverwritesNothing) {
  Deliver("1", Message("In the inbox"));
  Deliver("1", Message("In the archive"), "Archive");
  client_->Sync();
  auto create = client_->New<wire::CreateFolderRequest>();
  create.name.AssignCut("Archive");
  client_->Ask(create);
  ASSERT_EQ(client_->Select("Archive"), wire::kResultOk);
  client_->Sync("Archive");

  EXPECT_EQ(Device().Read("appdata/1.eml"), Message("In the inbox"));
  EXPECT_THAT(Log(), HasSubstr("Archive/1"));
}

TEST_F(Sync, AServerThatCannotBeSeenIsNotAnEmptyOne) {
  Deliver("1", Message("Hello"));
  client_->Sync();
  fs::rename(Device().Path("server/INBOX"), Device().Path("elsewhere"));
  Device().Write("server/INBOX", "A file in the folder's place");
  EXPECT_THROW(client_->Sync(), std::runtime_error);
  fs::remove_all(Device().Path("server"));
  EXPECT_THROW(client_->Sync(), std::runtime_error);
  EXPECT_THAT(StoredUids(), ElementsAre("1"));
}

}  // namespace
}  // namespace orv::test
