// Opening a message, and reading its header and parts.
#include <filesystem>

#include "executor_fixture.h"
#include "mail_client/part_type.h"

namespace orv::mail_client {
namespace {

using enum CallId;
using test::Device;

std::string Part(const std::string& type, const std::string& body, const std::string& fields = "") {
  return "Content-Type: " + type + "\r\n" + fields + "\r\n" + body;
}

// The subtype doubles as the boundary, so a container nested in one of the same subtype would end
// its parent early. kMixed therefore parses only because it nests alternative in mixed.
std::string Multipart(const std::string& subtype, const Texts& parts) {
  std::string body;
  for (const std::string& part : parts) body += "--" + subtype + "\r\n" + part + "\r\n";
  return Part("multipart/" + subtype + "; boundary=" + subtype, body + "--" + subtype + "--\r\n");
}

std::string Repeated(const std::string& text, size_t count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

const std::string kPlain = Part("text/plain; charset=\"ISO-8859-1\"", "caf\xE9");
// Bytes 93 FA are 日 in Shift_JIS, as E9 above is é in ISO-8859-1, so a read that skips the charset
// conversion gives a different text.
const std::string kHtml = Part("text/html; charset=Shift_JIS", "<b>\x93\xFA</b>");
// AAEC decodes to the bytes 0, 1 and 2, and %C3%BC is ü in UTF-8. The leading zero byte exposes
// code that treats the data as a C string.
const std::string kData = Part("application/octet-stream", "AAEC",
                               "Content-Transfer-Encoding: base64\r\n"
                               "Content-Disposition: attachment; filename*=UTF-8''%C3%BC.bin\r\n");
const std::string kMixed = Multipart("mixed", {Multipart("alternative", {kHtml, kPlain}), kData});

class ReadingTest : public ExecutorTest {
 protected:
  ReadingTest() { OpenNetworkInbox(); }

  // What the operation gives out as its last argument, or its failure.
  std::string Read(CallId id, auto... arguments) {
    // A call that succeeds without setting its output shows up as untouched and cannot pass for a
    // null or empty text.
    const char* text = "untouched";
    const int32_t result = Call(id, arguments..., &text);
    return result < 0 ? "error " + std::to_string(result) : Shown(text);
  }
  std::string ReadAddress(CallId id, auto... arguments) {
    const char* address = nullptr;
    // Read fills the address pointer, so it has to finish before Shown looks at it; within one
    // expression the order would be unspecified.
    const std::string name = Read(id, arguments..., &address);
    return Shown(address) + " " + name;
  }
  std::string Data(uint32_t message, int32_t index) {
    const char* data = nullptr;
    // Starts off wrong, so that an empty part passes only if the call writes the 0 itself.
    uint32_t size = 1;
    const int32_t result = Call(kGetAttachedData, message, index, &data, &size);
    return result < 0 ? "error " + std::to_string(result) : std::string(data, data + size);
  }
  int32_t Type(uint32_t message, int32_t index) {
    PartType type = {};
    const int32_t result = Call(kGetPartType, message, index, &type);
    return result < 0 ? result : static_cast<int32_t>(type);
  }
};

TEST_F(ReadingTest, DownloadsInPiecesAndCommitsWhatTheStoreLacks) {
  // The type line and the blank line take 14 + 10 + 4 = 28 bytes, which makes the whole message
  // 32767 bytes, the largest taken in pieces.
  const std::string largest = Part("text/plain", std::string(32767 - 28, 'x'));
  AnswerPieces(largest);
  EXPECT_EQ(Post(kGetMessage, kSession, "u"), 0);
  EXPECT_EQ(final_->value, 1);
  // Nine pieces, because a 3840-byte answer carries at most 3820 bytes after its 20-byte head, and
  // 32767 / 3820 is 8.6.
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 7, 7, 7, 7, 7, 7, 7, 7, 7, 255}));
  EXPECT_EQ(service_.Sent(7, 8).bytes(),
            Body(88).Word(0, 5).Word(4, kSession).Text(16, "u").bytes());
  EXPECT_EQ(Read(kGetText, 1), largest.substr(28));

  // With this file already in the store, the second download ends without command 255.
  Device().Write("appdata/u.eml", kPlain);
  AnswerPieces(kPlain);
  EXPECT_EQ(Post(kGetMessage, kSession, "u"), 0);
  EXPECT_EQ(service_.TakeCommands(), (Commands{2, 7}));
  for (uint32_t id = 31; id <= 48; ++id) EXPECT_EQ(Call(CallId{id}, 1), -5) << id;

  EXPECT_EQ(Post(kGetMessage, 1, "u"), -3);
  EXPECT_EQ(Post(kGetMessage, kSession, ""), -6);
  // The id runs from offset 16 to the end of the 88-byte request, so 72 characters leave no room
  // for a terminator.
  EXPECT_EQ(Post(kGetMessage, kSession, std::string(72, 'u')), -6);
  service_.Fail(7, kServiceBusy);
  EXPECT_EQ(Post(kGetMessage, kSession, "u"), -13);
  EXPECT_EQ(Read(kGetText, 2), "café") << "a failure before any piece keeps the open message";
  // One byte over the limit is noticed only after pieces have replaced the open message.
  AnswerPieces(largest + "x");
  EXPECT_EQ(Post(kGetMessage, kSession, "u"), -1);
  EXPECT_EQ(Read(kGetText, 2), "error -5") << "its bytes are overwritten";

  // Among these are a length above 3820, a negative one, 5 bytes claimed where 24 - 20 = 4 exist,
  // and a body shorter than its head.
  for (const Body& piece : {Body(3840).Word(12, 3821), Body(3840).Word(12, -1),
                            Body(24).Word(12, 5), Body(3840).Word(16, 1), Body(16)}) {
    service_.Answer(7, piece);
    EXPECT_EQ(Post(kGetMessage, kSession, "u"), -1);
  }
}

TEST_F(ReadingTest, TheServicesFileIsDeletedByTheNextOpen) {
  const auto open_file = [this](const std::string& name) {
    Device().Write("ur0/temp/attach/" + name, kMixed);
    AnswerFile("ur0:temp/attach/" + name);
    return Post(kGetMessage, kSession, "u");
  };
  EXPECT_EQ(open_file("first.eml"), 0);
  EXPECT_EQ(Data(1, 1), std::string("\0\1\2", 3));
  // The pending first.eml cannot be deleted, so the open fails, and message 1 stays readable.
  faults_.FailNth({test::Call::kFileRemove}, 1);
  EXPECT_EQ(Post(kGetMessage, kSession, "u"), -1);
  EXPECT_EQ(Type(1, 1), 5);
  EXPECT_EQ(open_file("mailwork/second.eml"), 0);
  EXPECT_FALSE(Device().Exists("ur0/temp/attach/first.eml"));

  // Ending the client removes the work folder and second.eml with it. The next open must not fail
  // because that file is already gone.
  Call(kTerminate);
  EXPECT_EQ(Initialize(), 0);
  service_.Answer(1, Body(264).Word(4, kSession));
  EXPECT_EQ(Post(kStartSession, -1), 0);
  EXPECT_EQ(open_file("third.eml"), 0) << "the last file went with the work folder";
}

TEST_F(ReadingTest, APathThatLeavesTheSharedFolderIsRefused) {
  Device().Write("ur0/temp/precious", kPlain);
  Device().Write("ur0/temp/attached", kPlain);
  // The link points to ur0/temp, so link/precious names the outside file although the path starts
  // correctly and has no dots.
  std::filesystem::create_directory_symlink("..", Device().Path("ur0/temp/attach/link"));
  for (const std::string& path :
       Texts{"ur0:temp/precious", "ur0:temp/attach/../precious", "ur0:temp/attached",
             "app0:temp/attach/x", "ur0:temp/attach/link/precious", "ur0:temp/attach/",
             "ur0:temp/attach/mailwork", "ur0:", "", "ur0:temp/attach/" + std::string(250, 'p')}) {
    AnswerFile(path);
    EXPECT_EQ(Post(kGetMessage, kSession, "u"), -1) << path;
  }
  // An accepted file is deleted by the next open, so this one would remove precious if a refused
  // path had been remembered.
  EXPECT_EQ(Read(kGetText, OpenText(kPlain)), "café");
  EXPECT_TRUE(Device().Exists("ur0/temp/precious"));
}

TEST_F(ReadingTest, ReadsTheHeaderAndNotTheBody) {
  uint32_t message = OpenText(
      "From: =?ISO-8859-1?Q?J=FCrgen?= <j@x>\r\nReply-To: r@x\r\nTo: a@x,\r\n \"B, b\" <b@x>\r\n"
      "Bcc: c@x\r\nSubject: =?UTF-8?B?5pel?= day\r\n" +
      kPlain);
  EXPECT_EQ(ReadAddress(kGetFrom, message), "j@x Jürgen");
  EXPECT_EQ(ReadAddress(kGetReplyTo, message), "r@x (null)");
  EXPECT_EQ(ReadAddress(kGetAddress, message, 0, 1), "b@x B, b");
  EXPECT_EQ(ReadAddress(kGetAddress, message, 0, 2), "(null) error -1");
  EXPECT_EQ(ReadAddress(kGetAddress, message, 3, 0), "(null) error -8");
  // Fields 0, 1 and 2 are To, Cc and Bcc. An absent Cc counts 0, while 3 is not a field at all.
  const int32_t counts[] = {2, 0, 1, -8};
  for (int field = 0; field < 4; ++field) {
    EXPECT_EQ(Call(kGetAddressCount, message, field), counts[field]);
  }
  EXPECT_EQ(Read(kGetSubject, message), "日 day");
  // The raw field is found whatever the case of its name, and keeps its folding and quotes.
  EXPECT_EQ(Read(kGetHeaderField, message, "to"), "a@x,\r\n \"B, b\" <b@x>");
  Call(kSetCharset, 0);
  const char* subject = nullptr;
  EXPECT_EQ(Call(kGetSubject, message, &subject), 0);
  EXPECT_EQ(AsUtf16(subject), u"日 day");
  Call(kSetCharset, 1);

  // These lines follow the blank line and so belong to the body. The dedicated getters ignore
  // them, but the lookup by name does find the Subject.
  message =
      OpenText(Part("text/plain", "From: a@x\r\nReply-To: a@x\r\nCc: a@x\r\nSubject: posed\r\n"));
  EXPECT_EQ(ReadAddress(kGetFrom, message), "(null) error -1");
  EXPECT_EQ(ReadAddress(kGetReplyTo, message), "(null) error -1");
  EXPECT_EQ(Call(kGetAddressCount, message, 1), 0);
  EXPECT_EQ(Read(kGetSubject, message), "error -1");
  EXPECT_EQ(Read(kGetHeaderField, message, "Subject"), "posed");
}

TEST_F(ReadingTest, TellsAMissingTextFromAnUnreadableOne) {
  // A null means the text is empty, -1 that there is no plain text to offer, and -23 that it
  // cannot be read. An alternative is searched for its plain part, but in a mixed container the
  // first part decides, so the text behind the PDF is not found.
  const std::pair<std::string, std::string> cases[] = {
      {Multipart("alternative", {kHtml, kPlain}), "café"},
      {Multipart("mixed", {kPlain}), "café"},
      {Part("text/plain", ""), "(null)"},
      {kHtml, "error -1"},
      {kMixed, "error -1"},
      {"Subject: no type\r\n\r\ntext", "error -1"},
      {Multipart("mixed", {Part("application/pdf", "x"), kPlain}), "error -1"},
      {Part("multipart/mixed; boundary=b", "--b\r\n" + kPlain), "error -23"},
      {Part("text/plain; charset=unknown", "text"), "error -23"},
      {Part("text/plain; charset=UTF-8", "\xFF"), "error -23"}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Read(kGetText, OpenText(text)), expected) << text;
  }

  Call(kSetCharset, 2);
  EXPECT_EQ(Read(kGetText, OpenText(Part("text/plain", "한"))), "error -23") << "not in Shift_JIS";
}

TEST_F(ReadingTest, DeliversEveryTextThatFitsTheArenaInTheClientEncoding) {
  for (const size_t length : {10000, 11000, 16383, 16384, 32766}) {
    const std::string text(length, 'a');
    for (const char* type : {"text/plain", "text/html"}) {
      // Text data ends in two zero bytes that count towards its size, so 32766 + 2 reaches the
      // limit of 32768. EXPECT_TRUE keeps a failure from printing both texts.
      EXPECT_TRUE(Data(OpenText(Part(type, text)), 0) == text + std::string(2, '\0'))
          << type << length;
    }
    EXPECT_TRUE(Read(kGetText, OpenText(Part("text/plain", text))) == text) << length;
  }
  uint32_t message = OpenText(Part("text/plain", std::string(32767, 'a')));
  EXPECT_EQ(Read(kGetText, message), "error -16");
  EXPECT_EQ(Data(message, 0), "error -1");
  // The limit applies to encoded bytes, not characters: 日 takes 3 bytes in UTF-8, and 11000 of
  // them make 33000.
  EXPECT_EQ(Read(kGetText, OpenText(Part("text/plain", Repeated("日", 11000)))), "error -16");

  Call(kSetCharset, 0);
  EXPECT_EQ(Data(OpenText(Part("text/plain", std::string(16383, 'a'))), 0).size(), 32768);
  EXPECT_EQ(Read(kGetText, OpenText(Part("text/plain", std::string(16384, 'a')))), "error -16");
}

TEST_F(ReadingTest, DecodesTextIntoTheCallersBuffer) {
  const uint32_t message = OpenText(kPlain);
  const struct {
    int32_t capacity;
    int32_t result;
    std::u16string text;
  } cases[] = {{12, 0, u"café"}, {8, 2, u"ca"}, {3, 2, u""}};
  // Capacity is in bytes. Of 8 bytes the text gets 4, two characters, so more than the 2-byte
  // terminator is held back. Result 2 reports a cut text, and the size leaves the terminator out.
  for (const auto& c : cases) {
    std::vector<char> buffer(c.capacity, 'x');
    uint32_t size = 99;
    EXPECT_EQ(Call(kGetTextUcs2, message, buffer.data(), c.capacity, &size), c.result);
    EXPECT_EQ(AsUtf16(buffer.data()), c.text);
    EXPECT_EQ(size, 2 * c.text.size());
    EXPECT_EQ(Call(kGetTextUcs2, message, buffer.data(), 2, &size), -8);
  }
}

TEST_F(ReadingTest, WalksPartsAndNestedContainers) {
  const uint32_t message = OpenText(kMixed);
  EXPECT_EQ(Call(kGetPartCount, message), 2);
  // Index -1 stands for the selected container itself, 6 for mixed here; 7 is the alternative
  // inside it.
  EXPECT_EQ((std::vector{Type(message, -2), Type(message, -1), Type(message, 0), Type(message, 1),
                         Type(message, 2)}),
            (std::vector{-7, 6, 7, 5, -7}));
  EXPECT_EQ(Read(kGetPartFileName, message, 1), "ü.bin");
  EXPECT_EQ(Read(kGetPartFileName, message, 0), "(null)");
  EXPECT_EQ(Read(kGetPartCharset, message, 1), "error -1");
  // Part 1 exists but is no container, hence -1 and not the -7 of a bad index.
  EXPECT_EQ(Call(kSelectContainer, message, 1), -1);
  EXPECT_EQ(Call(kSelectContainer, message, 2), -7);
  EXPECT_EQ(Call(kSelectContainer, message, -1), -7);

  EXPECT_EQ(Call(kSelectContainer, message, 0), 0);
  EXPECT_EQ(Call(kGetAttachmentCount, message), 0);
  EXPECT_EQ(Read(kGetText, message), "café");
  EXPECT_EQ(Read(kGetPartCharset, message, 1), "ISO-8859-1");
  EXPECT_EQ(Data(message, 0), std::string("<b>日</b>\0\0", 12));
  // Index -2 leads back out to the mixed container.
  EXPECT_EQ(Call(kSelectContainer, message, -2), 0);
  EXPECT_EQ(Type(message, -1), 6);

  // Type 12 covers what has no number of its own, such as image/bmp here and multipart/digest
  // below.
  const std::pair<const char*, int32_t> types[] = {{"text/plain", 0},  {"text/html", 1},
                                                   {"image/pjpeg", 2}, {"image/gif", 3},
                                                   {"image/png", 4},   {"image/bmp", 12}};
  for (const auto& [name, type] : types) EXPECT_EQ(Type(OpenText(Part(name, "x")), 0), type);
  EXPECT_EQ(Type(OpenText(kPlain), -1), -7);
  EXPECT_EQ(Type(OpenText(Multipart("related", {kHtml, kData})), -1), 11);
  EXPECT_EQ(Type(OpenText(Multipart("digest", {kHtml, kData})), -1), 12);
}

TEST_F(ReadingTest, OnlyThePartCountTriesAgainAfterAFailedCount) {
  // The picture makes the message larger than 32767 bytes, and counting its parts then opens a
  // file, which is where the fault strikes.
  const uint32_t message =
      OpenText(Multipart("mixed", {kPlain, Part("image/png", std::string(40000, 'p'))}));
  faults_.FailNth({test::Call::kFileOpen}, 1);
  EXPECT_EQ(Call(kGetPartCount, message), -1);
  EXPECT_EQ(Call(kGetPartCount, message), 2);
  Call(kSelectContainer, message, -2);
  faults_.FailNth({test::Call::kFileOpen}, 1);
  EXPECT_EQ(Read(kGetText, message), "error -23");
  // The text read has used up the fault, yet the count still fails, because the failure is
  // remembered.
  EXPECT_EQ(Call(kGetPartCount, message), -1);
}

TEST_F(ReadingTest, GivesOutDataOfAnySizeAndSavesItToFiles) {
  for (const size_t size : {0, 32766, 32767, 200000}) {
    // Byte 80 alone is not valid UTF-8, so the data must come through unconverted. Unlike text, it
    // gets no zero bytes added and may exceed 32768.
    const std::string data(size, '\x80');
    EXPECT_TRUE(Data(OpenText(Part("image/png", data)), 0) == data) << size;
  }
  EXPECT_EQ(Data(OpenText(Part("image/png", std::string(0x200000, 'p'))), 0), "error -15");

  const uint32_t message = OpenText(kMixed);
  EXPECT_EQ(Call(kGetAttachmentCount, message), 1);
  const char* name = nullptr;
  PartType type = {};
  EXPECT_EQ(Call(kGetAttachmentName, message, 0, &name, &type), 0);
  EXPECT_EQ(Shown(name), "ü.bin");
  EXPECT_EQ(type, PartType::kOctetStream);
  EXPECT_EQ(Call(kGetAttachmentName, message, 1, &name, &type), -7);
  // Parts and attachments are numbered separately, so part 1 and attachment 0 are the same data.
  for (const auto& [id, index] : {std::pair(kSavePart, 1), std::pair(kSaveAttachment, 0)}) {
    Device().Write("ur0/saved", "something longer");
    EXPECT_EQ(Call(id, message, index, "ur0:saved"), 0);
    EXPECT_EQ(Device().Read("ur0/saved"), std::string("\0\1\2", 3));
    EXPECT_EQ(Call(id, message, index + 1, "ur0:saved"), -7);
    EXPECT_EQ(Call(id, message, index, ""), -4);
    EXPECT_EQ(Call(id, message, index, "ur0:no/folder"), -1);
  }
}

TEST_F(ReadingTest, LackOfMemoryOrAFailedReadNeverLooksLikeAMissingText) {
  const std::string text(12000, 'a');
  const uint32_t message =
      OpenText("Cc: a@x\r\n" + Multipart("mixed", {Part("image/png", std::string(30000, 'p')),
                                                   Part("text/plain", text)}));
  // Accepts the full text, or an error if a fault really struck. A null or -1 would wrongly say
  // that the message has no text.
  const auto read_text = [&](const auto& fired) {
    Call(kSelectContainer, message, -2);
    const std::string read = Read(kGetText, message);
    EXPECT_TRUE(read == text || (fired() && (read == "error -15" || read == "error -23")))
        << read.substr(0, 20);
  };
  ForEachFailedAllocation(read_text);
  ForEachFailedAllocation([&](const auto&) { EXPECT_NE(Call(kGetAddressCount, message, 1), 0); });
  int n = 0;
  // Fails the first file call, then the second and so on, until a run makes fewer than n calls.
  // That last run meets no fault and must give the full text.
  do {
    faults_.FailNth({test::Call::kFileOpen, test::Call::kFileRead, test::Call::kFileStatus}, ++n);
    read_text([this] { return faults_.Fired(); });
  } while (faults_.Fired());
}

}  // namespace
}  // namespace orv::mail_client
