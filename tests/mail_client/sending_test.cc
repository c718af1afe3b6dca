// Composing, sending and storing a message.
#include <gmock/gmock.h>

#include "executor_fixture.h"

namespace orv::mail_client {
namespace {

using enum CallId;
using test::Device;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

class SendingTest : public ExecutorTest {
 protected:
  void Compose() {
    ASSERT_EQ(Call(kCreateMessage, &message_), 0);
    ASSERT_EQ(Call(kSetFrom, message_, "alice@example.net", nullptr), 0);
  }

  // The message that the pieces of command 132 add up to.
  std::string Send(int32_t account = -1) {
    EXPECT_EQ(Post(kSendMessage, message_, account), 0);
    // Joined reads through Sent, which sees only what TakeCommands has collected, so this has to
    // come first.
    commands_ = service_.TakeCommands();
    return Joined(132, 8, 16);
  }

  // `total_at` is followed by the piece's length and its bytes.
  std::string Joined(uint32_t command, size_t more_at, size_t total_at) const {
    std::string text;
    // Ends at the piece whose more word is 0. If no piece has it, Sent throws once they run out,
    // and the test fails.
    for (size_t n = 0;; ++n) {
      const Body& piece = service_.Sent(command, n);
      EXPECT_EQ(piece.bytes().size(), 3840);
      EXPECT_EQ(piece.WordAt(0), service_.Sent(command).WordAt(0));
      text += piece.bytes().substr(total_at + 8, piece.WordAt(total_at + 4));
      if (piece.WordAt(more_at) == 0) break;
      // A piece that is not the last must be full but for one byte: 3840 - 24 - 1 = 3815 for
      // command 132, and 3840 - 100 - 1 = 3739 for command 20.
      EXPECT_EQ(piece.WordAt(total_at + 4), 3840 - (total_at + 8) - 1);
    }
    EXPECT_EQ(text.size(), service_.Sent(command).WordAt(total_at));
    return text;
  }

  uint32_t message_ = 0;
  Commands commands_;
};

TEST_F(SendingTest, SendsTheEnvelopeAndTheBuiltMessage) {
  Compose();
  EXPECT_EQ(Call(kSetFrom, message_, "ann@x.example", "Ann"), 0);
  // The recipients are added as Bcc, Cc, To, To, so the requests of command 131 prove that the
  // envelope is sorted into To, Cc, Bcc.
  EXPECT_EQ(Call(kAddRecipient, message_, 2, "hidden@x", nullptr), 0);
  EXPECT_EQ(Call(kAddRecipient, message_, 1, "c@x", ""), 0);
  EXPECT_EQ(Call(kAddRecipient, message_, 0, "a@x", "A"), 0);
  EXPECT_EQ(Call(kAddRecipient, message_, 0, "b@x", nullptr), 0);
  EXPECT_EQ(Call(kAddHeaderField, message_, "X-One", "1"), 0);
  EXPECT_EQ(Call(kSetSubject, message_, "日"), 0);
  EXPECT_EQ(Call(kSetReplyTo, message_, "r@x", nullptr), 0);
  EXPECT_EQ(Call(kAddBodyText, message_, "café"), 0);
  // The 55 in this answer has to come back at offset 4 of the requests that follow.
  service_.Answer(129, Body(16).Word(4, 55));
  const std::string sent = Send();
  const std::string id = final_->bytes;

  EXPECT_THAT(id, MatchesRegex("<[1-9A-F][0-9A-F]+\\.[0-7][0-9A-F]{3}[0-7][0-9A-F]{3}@x.example>"));
  EXPECT_THAT(sent,
              ContainsRegex("^MIME-Version: 1.0\r\nDate: [A-Z][a-z]{2}, [^\r]+\r\nMessage-ID"));
  EXPECT_THAT(
      sent,
      HasSubstr(
          "Message-ID: " + id +
          "\r\nFrom: \"Ann\" <ann@x.example>\r\nTo: \"A\" <a@x>, b@x\r\nCc: c@x\r\n"
          "Reply-To: r@x\r\nSubject: =?UTF-8?B?5pel?=\r\nX-One: 1\r\nContent-Type: text/plain"));
  EXPECT_THAT(sent, HasSubstr("\r\n\r\nY2Fmw6k="));
  // A Bcc address belongs in the envelope alone; in the message text the other recipients could
  // read it.
  EXPECT_THAT(sent, Not(HasSubstr("hidden")));
  ASSERT_EQ(commands_, (Commands{129, 130, 131, 131, 131, 131, 132, 133}));
  // Account -1 has no server or login to give, so everything after the first two words stays zero.
  EXPECT_EQ(service_.Sent(129).bytes(), Body(1056).Word(0, 1).Word(4, 4).bytes());
  EXPECT_EQ(service_.Sent(130).bytes(),
            Body(368).Word(0, 2).Word(4, 55).Text(8, "ann@x.example").bytes());
  EXPECT_EQ(service_.Sent(131, 2).TextAt(8), "c@x");
  EXPECT_EQ(service_.Sent(131, 3).bytes(),
            Body(764).Word(0, 6).Word(4, 55).Text(8, "hidden@x").bytes());
  EXPECT_EQ(service_.Sent(132).WordAt(4), 55);
  EXPECT_EQ(service_.Sent(133).bytes(), Body(8).Word(0, 8).Word(4, 55).bytes());

  Send();
  EXPECT_NE(final_->bytes, id) << "a second send builds anew";
}

TEST_F(SendingTest, AMailAccountLogsInToItsOutgoingServer) {
  Call(kSetCharset, 0);
  Compose();
  EXPECT_EQ(Call(kSetSendCharset, message_, "ISO-2022-JP"), 0);
  EXPECT_EQ(Call(kAddBodyTextUcs2, message_, u"日"), 0);
  AnswerAccount(kImap);
  // Escape $B switches to JIS X 0208, where 日 is the two bytes F and |, so the text travels
  // without base64.
  EXPECT_THAT(Send(2), HasSubstr("\r\n\r\n\x1B$BF|"));
  Body login = Body(1056).Word(0, 1).Word(4, 2).Word(264, 465).Word(268, 21).Word(272, 22);
  EXPECT_EQ(service_.Sent(129).bytes(),
            login.Text(276, "out.example").Text(532, "bob-out").Text(788, "secret-out").bytes());
  EXPECT_EQ(Post(kSendMessage, message_, 5), -2);
  // The setter accepts Shift_JIS, and it is the send that refuses it. The message survives and
  // goes out once the charset is UTF-8.
  EXPECT_EQ(Call(kSetSendCharset, message_, "Shift_JIS"), 0);
  EXPECT_EQ(Post(kSendMessage, message_, 2), -1);
  EXPECT_EQ(Call(kSetSendCharset, message_, "UTF-8"), 0);
  Send(2);
}

TEST_F(SendingTest, AFailedSendIsEndedOnceItHasBegun) {
  Compose();
  Call(kAddRecipient, message_, 0, "a@x", nullptr);
  // Once 129 has succeeded, 133 ends the send whichever command fails in between. A failed 129
  // leaves nothing to end, and a failed 133 is not repeated.
  const std::pair<uint32_t, Commands> cases[] = {{129, {129}},
                                                 {130, {129, 130, 133}},
                                                 {131, {129, 130, 131, 133}},
                                                 {132, {129, 130, 131, 132, 133}},
                                                 {133, {129, 130, 131, 132, 133}}};
  for (const auto& [failing, expected] : cases) {
    service_.Fail(failing, kServiceBusy);
    EXPECT_EQ(Post(kSendMessage, message_, -1), -13);
    EXPECT_EQ(final_->data, nullptr);
    EXPECT_EQ(service_.TakeCommands(), expected);
  }
}

TEST_F(SendingTest, RefusesWhatAMessageCannotHold) {
  EXPECT_EQ(Call(kCreateMessage, nullptr), -8);
  EXPECT_EQ(Call(kCreateMessage, &message_), 0);
  // A line break in an address would let it add header fields of its own.
  EXPECT_EQ(Call(kSetFrom, message_, "a@x\r\nBcc: spy@x", nullptr), -8);
  // The sender's field is 368 - 8 = 360 bytes and a recipient's 764 - 8 = 756, terminator
  // included, so both of the long addresses are one character too long.
  EXPECT_EQ(Call(kSetFrom, message_, std::string(360, 'a').c_str(), nullptr), -8);
  EXPECT_EQ(Post(kSendMessage, message_, -1), -1) << "there is no sender";
  EXPECT_EQ(Call(kAddRecipient, message_, 3, "a@x", nullptr), -8);
  EXPECT_EQ(Call(kAddRecipient, message_, 0, std::string(756, 'a').c_str(), nullptr), -8);
  EXPECT_EQ(Call(kSetSendCharset, message_, nullptr), -8);
  EXPECT_EQ(Call(kAddAttachmentFile, message_, "", nullptr), -4);
  EXPECT_EQ(Call(kAddAttachmentData, message_, 5, "x", 0, "n"), -8);
  EXPECT_EQ(Call(kAddBodyText, message_, std::string(16384, 'a').c_str()), -16);

  // Expects count calls to succeed and the next to fail with -17. A count of 0 shows a shared
  // limit: texts added by kAddBodyText leave no room for kAddBodyTextUcs2, and data attachments
  // leave none for files.
  const auto expect_room_for = [&](int count, CallId id, auto... arguments) {
    for (int i = 0; i < count; ++i) ASSERT_EQ(Call(id, message_, arguments...), 0);
    EXPECT_EQ(Call(id, message_, arguments...), -17);
  };
  expect_room_for(100, kAddRecipient, 2, "a@x", nullptr);
  expect_room_for(15, kAddHeaderField, "X", nullptr);
  expect_room_for(2, kAddBodyText, "");
  expect_room_for(0, kAddBodyTextUcs2, u"a");
  expect_room_for(10, kAddAttachmentData, 5, "x", 1, "n");
  expect_room_for(0, kAddAttachmentFile, "ur0:f", nullptr);
  EXPECT_EQ(Call(kSetFrom, message_, "a", nullptr), 0);
  Send();
  EXPECT_EQ(std::count(commands_.begin(), commands_.end(), 131), 100);
}

TEST_F(SendingTest, AMessageIsLostWithTheArena) {
  OpenNetworkInbox();
  const uint32_t opened = OpenText("Subject: s\r\n\r\n");
  EXPECT_EQ(Call(kSetSubject, opened, "s"), -5);
  Compose();
  EXPECT_EQ(message_, opened + 1);
  EXPECT_EQ(Call(kGetPartCount, opened), -5);
  Send();
  // This call uses the arena that holds the message, so the composing operations 50 to 59 then
  // find its id dead.
  EXPECT_EQ(Call(kFolderExists, kSession, "overwrites the sender"), 0);
  for (uint32_t id = 50; id <= 59; ++id) EXPECT_EQ(Call(CallId{id}, message_), -5) << id;
  EXPECT_EQ(Post(kSendMessage, message_, -1), -5);
  // Storing gives the -1 of a message that was never built, not the -5 of a dead id.
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "Sent"), -1);
}

TEST_F(SendingTest, AttachmentsTakeTheirTypeAndNameFromTheirPath) {
  Compose();
  // The suffix decides the type, whatever its case. JPG and gif are known, jpeg is not, and a name
  // without a dot has no suffix even if it reads png.
  for (const char* name : {"a.JPG", "dir/b.jpeg", "c.gif", "png"}) {
    Device().Write(std::string("ur0/") + name, "abc");
  }
  EXPECT_EQ(Call(kAddAttachmentFile, message_, "ur0:a.JPG", nullptr), 0);
  EXPECT_EQ(Call(kAddAttachmentFile, message_, "ur0:dir/b.jpeg", nullptr), 0);
  EXPECT_EQ(Call(kAddAttachmentFile, message_, "ur0:c.gif", "named"), 0);
  EXPECT_EQ(Call(kAddAttachmentFile, message_, "ur0:png", nullptr), 0);
  EXPECT_EQ(Call(kAddAttachmentData, message_, 4, "xyz", 3, "data"), 0);
  const std::string sent = Send();
  for (const char* expected :
       {"multipart/mixed", "image/jpeg;\r\n name=\"a.JPG\"", "octet-stream;\r\n name=\"b.jpeg\"",
        "image/gif;\r\n name=\"named\"", "octet-stream;\r\n name=\"png\"",
        "image/png;\r\n name=\"data\"", "\r\n\r\nYWJj", "\r\n\r\neHl6"}) {
    EXPECT_THAT(sent, HasSubstr(expected));
  }
}

TEST_F(SendingTest, ATextFileIsReadAsUtf8UnlessItIsUcs2) {
  const auto attach = [this](const std::string& contents) {
    Compose();
    Device().Write("ur0/note.txt", contents);
    EXPECT_EQ(Call(kAddAttachmentFile, message_, "ur0:note.txt", nullptr), 0);
  };
  // The second text is UCS-2 without a byte order mark and becomes the same UTF-8 as the first.
  // The third starts with the mark FF FE, which is kept: 77u/ is EF BB BF, its UTF-8 form.
  const std::pair<std::string, const char*> cases[] = {
      {"café", "\r\n\r\nY2Fmw6k="},
      {std::string("c\0a\0f\0\xE9\0", 8), "\r\n\r\nY2Fmw6k="},
      {"\xFF\xFE\xE5\x65", "\r\n\r\n77u/5pel"},
      {"", "text/plain"}};
  for (const auto& [contents, expected] : cases) {
    attach(contents);
    EXPECT_THAT(Send(), HasSubstr(expected));
  }
  // E9 alone is not valid UTF-8. Attaching still succeeds, and the send fails before the service
  // gets a command.
  attach("caf\xE9");
  EXPECT_EQ(Post(kSendMessage, message_, -1), -1);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

TEST_F(SendingTest, ALargeMessageGoesInPiecesAndALargerOneAsAFile) {
  OpenNetworkInbox();
  const std::string data(30000, 'd');
  Compose();
  // 9000 bytes become 12000 in base64, which stays below 32767 and takes four pieces of at most
  // 3739 bytes to store.
  Call(kAddAttachmentData, message_, 5, data.data(), 9000, "n");
  const std::string sent = Send();
  EXPECT_GT(sent.size(), 12000);
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "INBOX"), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 20, 20, 20, 20, 255}));
  EXPECT_EQ(Joined(20, 12, 92), sent);
  EXPECT_EQ(service_.Sent(20).WordAt(4), kSession);

  Compose();
  // 30000 bytes become 40000 in base64, above 32767, so the requests carry the path of a file in
  // place of the text, and a flag of 1.
  Call(kAddAttachmentData, message_, 5, data.data(), data.size(), "n");
  EXPECT_EQ(Send(), "ur0:temp/attach/mailwork/sendMsg.eml");
  EXPECT_EQ(service_.Sent(132).WordAt(12), 1);
  EXPECT_GT(Device().Read("ur0/temp/attach/mailwork/sendMsg.eml").size(), 40000);
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "INBOX"), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 20, 255}));
  EXPECT_EQ(Joined(20, 12, 92), "ur0:temp/attach/mailwork/sendMsg.eml");
  EXPECT_EQ(service_.Sent(20).WordAt(16), 1);

  Compose();
  // These are 24000 bytes as given, but 36000 in UTF-8 and 48000 in base64.
  const std::u16string text(12000, u'日');
  Call(kAddBodyTextUcs2, message_, text.c_str());
  EXPECT_EQ(Send(), "ur0:temp/attach/mailwork/sendMsg.eml") << "a body alone can be too large";
  // ZGRk is ddd in base64; finding it would mean that the earlier attachment is still in the file.
  EXPECT_THAT(Device().Read("ur0/temp/attach/mailwork/sendMsg.eml"), Not(HasSubstr("ZGRk")));
}

TEST_F(SendingTest, StoringRestoresTheSelectionWhateverHappens) {
  OpenNetworkInbox();
  Compose();
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "Sent"), -1) << "nothing is built yet";
  Send();
  EXPECT_EQ(Post(kStoreMessage, message_ + 1, kSession, "Sent"), -5);
  EXPECT_EQ(Post(kStoreMessage, message_, 1, "Sent"), -3);
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, ""), -4);
  // Command 0 is never sent, so the first row is the run without a failure. In the others INBOX is
  // selected again even though selecting Sent, adding the message or committing it failed.
  const std::pair<uint32_t, Commands> cases[] = {
      {0, {2, 5, 20, 255, 5}}, {5, {2, 5, 5}}, {20, {2, 5, 20, 5}}, {255, {2, 5, 20, 255, 5}}};
  for (const auto& [failing, expected] : cases) {
    service_.Fail(failing, kServiceBusy);
    EXPECT_EQ(Post(kStoreMessage, message_, kSession, "Sent"), failing == 0 ? 0 : -13);
    ASSERT_EQ(service_.TakeCommands(), expected);
    EXPECT_EQ(service_.Sent(5).TextAt(12), "Sent");
    EXPECT_EQ(service_.Sent(5, 1).TextAt(12), "INBOX");
  }

  // The empty success goes to the first selection, so the failure strikes the second. When INBOX
  // cannot be restored, command 26 follows and no folder stays selected.
  service_.Answer(5, Body());
  service_.Fail(5);
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "Sent"), -1);
  EXPECT_EQ(service_.TakeCommands(), (Commands{2, 5, 20, 255, 5, 26}));
  // With no folder to return to, 26 takes the place of the second selection, and its result
  // becomes that of the store.
  service_.Fail(26, 1);
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "Sent"), 1);
  EXPECT_EQ(service_.TakeCommands(), (Commands{2, 5, 20, 255, 26})) << "no folder was selected";
}

TEST_F(SendingTest, APopAccountStoresNothing) {
  OpenMailInbox(kPop);
  Compose();
  // Succeeds although nothing has been built, which gives -1 in a network session.
  EXPECT_EQ(Post(kStoreMessage, message_, kSession, "Sent"), 0);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

}  // namespace
}  // namespace orv::mail_client
