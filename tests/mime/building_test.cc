#include <vector>

#include "mime/parts/boundary.h"
#include "mime/parts/part_builder.h"
#include "mime/records.h"

namespace orv::mime {
namespace {

using Building = MimeTest;

MimeData Block(MimeBlockKind kind, MimeData data, const char16_t* name = nullptr) {
  data.kind = kind;
  data.name = name;
  return data;
}

MimeData TextBlock(std::u16string_view text) { return Block(kBlockText, MemorySource(text)); }

Operation Field(const char* name, const char16_t* value) {
  return [=](MimeData* out) { return mimeEncodeHeader(out, name, value); };
}

Operation Addresses(std::vector<const char16_t*> names, std::vector<const char*> specs,
                    const char* field = "To") {
  return [=](MimeData* out) {
    return mimeCreateAddressHeader(out, names.data(), specs.data(), specs.size(), field);
  };
}

Operation Message(std::vector<MimeData> parts) {
  return [=](MimeData* out) mutable {
    const MimeData header = Block(kBlockHeader, MemorySource("To: a\r\n"));
    return mimeCreateMessage(out, &header, parts.data(), parts.size());
  };
}

TEST_F(Building, WritesAFieldAsAsciiWhereItCanAndFoldsIt) {
  EXPECT_EQ(IntoEachPlace(Field("X", nullptr)), (Output{kOk, "X: "}));
  EXPECT_EQ(IntoEachPlace(Field("X", u"a \"b\"")), (Output{kOk, "X: a \"b\""}));
  EXPECT_EQ(IntoEachPlace(Field("X", Repeat(u"123456789 ", 9).c_str())),
            (Output{kOk, "X: " + Repeat("123456789 ", 7) + "123456789\r\n\t 123456789 "}));
  // 57 columns of room take (57 / 2 * 3 - 6) / 4 = 19 units.
  EXPECT_EQ(IntoEachPlace(Field("X", Repeat(u"日", 21).c_str())),
            (Output{kOk, "X: =?UTF-8?B?" + Repeat("5pel", 19) + "?=\r\n\t=?UTF-8?B?5pel5pel?="}));
  // From five columns of room down, not one unit fits.
  for (const size_t length : {53, 57, 58, 80}) {
    const std::string name(length, 'X');
    EXPECT_EQ(IntoMemory(Field(name.c_str(), u"日日")),
              (Output{kOk, name + ": \r\n\t=?UTF-8?B?5pel5pel?="}));
  }
  EXPECT_EQ(IntoMemory(Field("X", Repeat(u"a", 65535).c_str())).result, kErrFailed);
}

TEST_F(Building, FallsBackFromTheSendCharsetToUtf8) {
  ASSERT_EQ(mimeSetSendCharacterEncoding(kCharsetIso8859_1), kOk);
  EXPECT_EQ(IntoMemory(Field("X", u"é")).bytes, "X: =?ISO-8859-1?B?6Q==?=");
  EXPECT_EQ(IntoMemory(Field("X", u"日")).bytes, "X: =?UTF-8?B?5pel?=");
}

TEST_F(Building, WritesAddressLists) {
  EXPECT_EQ(IntoEachPlace(Addresses({u"A \"B\\", nullptr, u"日"}, {"a@x", "b@x", "c@x"})),
            (Output{kOk, R"(To: "A \"B\\" <a@x>, b@x, =?UTF-8?B?5pel?= <c@x>)"}));
  const std::string spec = Repeat("a", 71);
  EXPECT_EQ(IntoMemory(Addresses({nullptr, u"B"}, {spec.c_str(), spec.c_str()})).bytes,
            "To: " + spec + "\r\n\t, \"B\" \r\n\t<" + spec + ">");
  EXPECT_EQ(IntoMemory(Addresses({nullptr}, {"a@x"}, nullptr)).bytes, "a@x");
  EXPECT_EQ(IntoMemory(Addresses({}, {})).result, kErrInvalid);
  EXPECT_EQ(IntoMemory(Addresses({nullptr}, {nullptr})).result, kErrInvalid);
}

TEST_F(Building, NoInputStartsAHeaderLineOrEndsAParameter) {
  EXPECT_EQ(IntoMemory(Field("X", u"a\r\nB:")).bytes, "X: =?US-ASCII?B?YQ0KQjo=?=");
  EXPECT_EQ(IntoMemory(Addresses({u"a\nB"}, {"a@x"})).bytes, "To: =?US-ASCII?B?YQpC?= <a@x>");
  EXPECT_EQ(IntoMemory(Addresses({u"\t<,"}, {"a@x"})).bytes, "To: =?US-ASCII?B?CTws?= <a@x>");
  EXPECT_EQ(IntoMemory(Field("X\nB", u"a")), Output{kErrInvalid});
  EXPECT_EQ(IntoMemory(Addresses({nullptr}, {"a@x\rB: c"})), Output{kErrInvalid});
  EXPECT_EQ(IntoMemory(Addresses({nullptr}, {"a@x"}, "X\r\nTo")), Output{kErrInvalid});

  for (const char16_t* name : {u"a\"; x=\"\\", u"a\r\n\r\nb"}) {
    const std::string text = IntoMemory(Message({Block(kBlockPng, {}, name)})).bytes;
    const MimeData msg = MemorySource(text);
    EXPECT_EQ(IntoMemory([&](MimeData* out) { return mimeGetAttachFileName(out, &msg, 0); }),
              (Output{kOk, Ucs2(name)}));
  }
}

TEST_F(Building, ASingleTextCompletesTheHeader) {
  const auto text = [](const std::string& charset, const std::string& encoding,
                       const std::string& body) {
    return Output{kOk, "To: a\r\nContent-Type: text/plain; charset=\"" + charset +
                           "\"\r\nContent-Transfer-Encoding: " + encoding + "\r\n\r\n" + body};
  };
  EXPECT_EQ(IntoEachPlace(Message({})).bytes,
            "To: a\r\nContent-Type: text/plain; charset=\"US-ASCII\"\r\n\r\n");
  EXPECT_EQ(IntoEachPlace(Message({TextBlock({})})), text("US-ASCII", "7bit", ""));
  EXPECT_EQ(IntoEachPlace(Message({TextBlock(u"a\n")})), text("UTF-8", "base64", "YQ0K"));
  ASSERT_EQ(mimeSetSendCharacterEncoding(kCharsetIso2022Jp), kOk);
  EXPECT_EQ(IntoEachPlace(Message({TextBlock(u"a\nb")})), text("US-ASCII", "7bit", "a\r\nb"));
  EXPECT_EQ(IntoEachPlace(Message({Block(kBlockText, FileWith("text", Ucs2(u"日")))})),
            text("ISO-2022-JP", "7bit", "\x1B$BF|\x1B(B"));
  EXPECT_EQ(IntoEachPlace(Message({TextBlock(u"가")})), text("UTF-8", "base64", "6rCA"));
}

TEST_F(Building, SeveralPartsStandBetweenFreshBoundaries) {
  const Operation build = Message({Block(kBlockReadyPart, MemorySource("A: b\r\n\r\nready")),
                                   Block(kBlockGif, FileWith("image", "GIF"), u"g.gif")});
  const Output output = IntoFile(build);
  const std::string boundary(CurrentBoundary());
  EXPECT_THAT(boundary, testing::MatchesRegex(R"(-\(\+'o'\+\)/-[A-Za-z0-9]{22})"));
  EXPECT_EQ(output.bytes, "To: a\r\nContent-Type: multipart/mixed; boundary=\"" + boundary +
                              "\"\r\n\r\n--" + boundary + "\r\nA: b\r\n\r\nready\r\n--" + boundary +
                              "\r\nContent-Type: image/gif;\r\n name=\"g.gif\"\r\n"
                              "Content-Disposition: attachment;\r\n filename=\"g.gif\"\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\nR0lG\r\n\r\n--" +
                              boundary + "--\r\n");
  IntoMemory(build);
  EXPECT_NE(CurrentBoundary(), boundary);
  EXPECT_EQ(mimeCreateBoundary(Repeat("x", 33).c_str()), kErrFailed);
}

TEST_F(Building, RefusesPartsThatCannotBeSentWhole) {
  const std::u16string too_long = Repeat(u"日", 0x20000 / 3 + 1);
  const std::pair<MimeData, int32_t> cases[] = {
      {Block(kBlockPng, MemorySource("PNG")), kErrInvalid},
      {Block(kBlockPng, FileData("ur0:missing"), u"name"), kErrFailed},
      {Block(kBlockMessage, MemorySource("x"), u"name"), kErrFailed},
      {TextBlock({u"unterminated", 2}), kErrInvalid},
      {TextBlock(too_long), kErrFailed},
      {Block(kBlockText, FileWith("text", Ucs2(Repeat(u"a", 0x10001)))), kErrFailed},
  };
  for (auto [part, expected] : cases) {
    MimeDataAccess ctx;
    EXPECT_EQ(mimeCreatePart(&ctx, &part, false), expected);
    EXPECT_EQ(IntoMemory(Message({part})).result, kErrFailed);
  }
}

TEST_F(Building, EveryDestinationThatIsTooSmallAnswersFull) {
  ASSERT_EQ(mimeSetSendCharacterEncoding(kCharsetIso2022Jp), kOk);
  const MimeData ready = Block(kBlockReadyPart, MemorySource("\r\nready"));
  const MimeData attachment = Block(kBlockJpeg, MemorySource("JFIF"), u"日.jpg");
  const Operation operations[] = {
      Field("Subject", u"plain"),
      Field("Subject", u"日本"),
      Addresses({u"A", u"日"}, {"a@x", "b@x"}),
      [](MimeData* out) {
        const char* lines[] = {"A: 1", "B: 2"};
        return mimeCreateHeader(out, lines, 2);
      },
      Message({}),
      Message({ready}),
      Message({TextBlock(u"plain")}),
      Message({TextBlock(u"가")}),
      Message({attachment}),
      Message({TextBlock(u"日"), ready, attachment}),
  };
  for (const Operation& operation : operations) {
    const Output whole = IntoMemory(operation);
    ASSERT_EQ(whole.result, kOk);
    for (uint32_t capacity = 0; capacity < whole.bytes.size(); ++capacity) {
      ASSERT_EQ(IntoMemory(operation, capacity).result, kErrOutputFull)
          << capacity << " bytes for " << whole;
    }
  }
}

}  // namespace
}  // namespace orv::mime
