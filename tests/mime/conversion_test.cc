/*
 * Checks conversion between charsets, the lookup of charset names, the limits on output and the
 * rewriting of bare LFs. Convert binds a source record and two charsets into an operation, and
 * ExpectConversion runs it over the source and destination places of ForEachPlace and
 * IntoEachPlace. Expected values pair a result code with the stored bytes, since a cut or failed
 * conversion can still leave output.
 */
#include "charset/context.h"
#include "mime/records.h"

namespace orv::mime {
namespace {

using Conversion = MimeTest;

// Sets the source charset on a captured copy, hence mutable, so the caller's record is unchanged.
Operation Convert(MimeData src, MimeCharset from, MimeCharset to) {
  return [=](MimeData* out) mutable {
    src.charset = from;
    out->charset = to;
    return mimeCctConvert(out, &src);
  };
}

// Fits only results that are the same for memory and files; what a failed conversion leaves behind
// differs and is tested apart.
void ExpectConversion(std::string_view text, MimeCharset from, MimeCharset to,
                      const Output& expected) {
  SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
  ForEachPlace(text,
               [&](MimeData src) { EXPECT_EQ(IntoEachPlace(Convert(src, from, to)), expected); });
}

TEST_F(Conversion, EachNameLeadsToItsOwnCodec) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool encodes = false;
  } cases[] = {
      {"utf-8", "\xE6\x97\xA5", u"日", true},
      {"ISO-2022-JP", "\x1B$BF|\x1B(B", u"日", true},
      {"shift_jis", "\x93\xFA", u"日", true},
      {"US-ASCII", "a", u"a", true},
      {"ISO-8859-1", "\xA1\xF0", u"¡ð", true},
      {"ISO-8859-2", "\xA3", u"Ł"},
      {"ISO-8859-3", "\xA1", u"Ħ"},
      {"ISO-8859-4", "\xA2", u"ĸ"},
      {"ISO-8859-5", "\xB6", u"Ж"},
      {"ISO-8859-6", "\xC7", u"\u0627"},
      {"ISO-8859-7", "\xD9", u"Ω"},
      {"ISO-8859-8", "\xE0", u"\u05D0"},
      {"ISO-8859-9", "\xF0", u"ğ"},
      {"ISO-8859-10", "\xA2", u"Ē"},
      {"Windows-1251", "\xC6", u"Ж"},
      {"Windows-1252", "\x80", u"€"},
      {"EUC-KR", "\xB0\xA1", u"가"},
      {"ks_c_5601-1987", "\xB0\xA1", u"가"},
      {"GB2312", "\xB0\xA1", u"啊"},
      {"Big5", "\xA4\x40", u"一"},
      {"CP932", "\x87\x40", u"①"},
  };
  // Rows without `encodes` can only be decoded. The samples tell similar codecs apart: A2 is ĸ in
  // ISO-8859-4 but Ē in ISO-8859-10.
  for (const auto& [name, bytes, text, encodes] : cases) {
    MimeCharset code = kCharsetNone;
    ASSERT_EQ(getCharacterEncodingCodeStr(&code, name), kOk) << name;
    ExpectConversion(bytes, code, kCharsetUcs2, {kOk, Ucs2(text)});
    ExpectConversion(Ucs2(text), kCharsetUcs2, code,
                     encodes ? Output{kOk, bytes} : Output{kErrUnsupported});
  }
}

TEST_F(Conversion, NamesMatchOverTheirOwnLengthAndFewCanBeSent) {
  MimeCharset code = kCharsetNone;
  // The 11 characters windows-125 begin two known names, and Windows-1251 wins over Windows-1252.
  EXPECT_EQ(getCharacterEncodingCode(&code, "windows-125x", 11), kOk);
  EXPECT_EQ(code, kCharsetWindows1251);
  EXPECT_EQ(getCharacterEncodingCodeStr(&code, "UTF-8x"), kErrFailed);
  EXPECT_EQ(getCharacterEncodingCodeStr(&code, ""), kErrInvalid);
  EXPECT_EQ(getCharacterEncodingCodeStr(&code, std::string(65, 'x').c_str()), kErrInvalid);

  EXPECT_EQ(mimeSetSendMassageCharEncoding("iso-2022-jp"), kOk);
  // A refused setting keeps the earlier one, and null restores UTF-8.
  EXPECT_EQ(mimeSetSendCharacterEncoding(kCharsetShiftJis), kErrFailed);
  EXPECT_EQ(mimeSetSendMassageCharEncoding("KOI8-R"), kErrFailed);
  EXPECT_EQ(SendCharset(), kCharsetIso2022Jp);
  EXPECT_EQ(mimeSetSendMassageCharEncoding(nullptr), kOk);
  EXPECT_EQ(SendCharset(), kCharsetUtf8);
}

TEST_F(Conversion, AnUnconvertibleTextLeavesItsFrontInMemoryAndAFileAsItWas) {
  // é has no US-ASCII code, E6 97 lacks a third byte, and F0 9F 98 80 is U+1F600, too large for
  // one UCS-2 unit.
  const std::pair<Operation, std::string> cases[] = {
      {Convert(MemorySource(u"abé"), kCharsetUcs2, kCharsetUsAscii), "ab"},
      {Convert(MemorySource("a\xE6\x97"), kCharsetUtf8, kCharsetUcs2), Ucs2(u"a")},
      {Convert(MemorySource("a\xF0\x9F\x98\x80"), kCharsetUtf8, kCharsetUcs2), Ucs2(u"a")},
  };
  for (const auto& [convert, front] : cases) {
    EXPECT_EQ(IntoMemory(convert), (Output{kErrUnconvertible, front}));
    MimeData file = FileWith("saved", "precious");
    EXPECT_EQ(convert(&file), kErrUnconvertible);
    EXPECT_EQ(Contents(FileData(file.path())), "precious");
  }
}

TEST_F(Conversion, MemoryTakesWholeUnitsAndATerminator) {
  // One byte is half a UCS-2 unit and converts to nothing, which is no error.
  ExpectConversion("a", kCharsetUcs2, kCharsetUtf8, {kOk, ""});

  const auto from_utf8 = [](std::string_view text, uint32_t capacity) {
    return IntoMemory(Convert(MemorySource(text), kCharsetUtf8, kCharsetUcs2), capacity);
  };
  // Three units and a terminator take 3 * 2 + 2 = 8 bytes; with 7, only ab and the terminator fit.
  EXPECT_EQ(from_utf8("abc", 8), (Output{kOk, Ucs2(u"abc")}));
  EXPECT_EQ(from_utf8("abc", 7), (Output{kErrOutputIncomplete, Ucs2(u"ab")}));
  EXPECT_EQ(from_utf8("abc", 0), (Output{kErrOutputIncomplete}));
  // The bad byte lies beyond what 4 bytes can hold, yet it still decides the result.
  EXPECT_EQ(from_utf8("abc\xFF", 4).result, kErrUnconvertible);
  EXPECT_EQ(from_utf8("", 8), (Output{kErrEmptySource}));
}

TEST_F(Conversion, AFileIsCutAtItsLimitAndSaysSo) {
  // The limit counts source bytes here, and 日 takes 3 of them in UTF-8.
  const MimeData long_source = FileWith("source", Repeat("日", 70000));
  EXPECT_EQ(IntoMemory(Convert(long_source, kCharsetUtf8, kCharsetUcs2)),
            (Output{kErrOutputIncomplete, Ucs2(Repeat(u"日", kMaxConvertedFileSize / 3))}));

  // For a file destination the limit counts output bytes, 2 for each a, so this text is one
  // character too long.
  const std::string text(kMaxConvertedFileSize / 2 + 1, 'a');
  const std::string most = Ucs2(Repeat(u"a", text.size() - 1));
  EXPECT_EQ(IntoFile(Convert(MemorySource(text), kCharsetUtf8, kCharsetUcs2)),
            (Output{kErrOutputIncomplete, most}));
  EXPECT_EQ(IntoFile(Convert(MemorySource(&text[1], text.size() - 1), kCharsetUtf8, kCharsetUcs2)),
            (Output{kOk, most}));
}

TEST_F(Conversion, MeasuringAPieceLeavesTheShiftStateOfItsStream) {
  charset::UcsContext stream;
  charset::UcsContextInit(&stream);
  charset::UcsContextSetFlag2(&stream);
  std::string text;
  for (const std::string_view piece : {"\x1B$BF|", "K\\\x1B(Ba", "b"}) {
    const MimeData src = MemorySource(piece, kCharsetIso2022Jp);
    const Operation convert = [&](MimeData* out) {
      out->charset = kCharsetUcs2;
      return mimeCctEncode(nullptr, out, &src, &stream);
    };
    MimeData measured;
    EXPECT_EQ(convert(&measured), kOk);
    text += IntoFile(convert).bytes;
  }
  EXPECT_EQ(text, Ucs2(u"日本ab"));
}

TEST_F(Conversion, ModifiedUtf7) {
  // The tab joins the encoded run: units 65E5 0009 become ZeUACQ.
  const std::pair<std::u16string, std::string> pairs[] = {
      {u"~peter/mail/台北/日本語", "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},  // From RFC 3501.
      {u"A&B日\t", "A&-B&ZeUACQ-"},
  };
  for (const auto& [text, encoded] : pairs) {
    ExpectConversion(Ucs2(text), kCharsetUcs2, kCharsetModifiedUtf7, {kOk, encoded});
    ExpectConversion(encoded, kCharsetModifiedUtf7, kCharsetUcs2, {kOk, Ucs2(text)});
    const Operation encode = Convert(MemorySource(text), kCharsetUcs2, kCharsetModifiedUtf7);
    EXPECT_EQ(IntoMemory(encode, encoded.size() - 1).result, kErrOutputIncomplete);
  }
  // 日 and a zero unit replace two of the marks; the third must survive.
  std::u16string buffer = u"###";
  MimeData out = MemoryDestination(buffer.data(), buffer.size() * sizeof(char16_t));
  EXPECT_EQ(Convert(MemorySource("&ZeU-"), kCharsetModifiedUtf7, kCharsetUcs2)(&out), kOk);
  EXPECT_EQ(buffer, std::u16string(u"日\0#", 3));

  // 257 units are too many to encode, and so are 258 to decode, which is what 86 runs of 3 units
  // give. &ZeU lacks its closing -, and this alphabet has a comma in place of the slash.
  ExpectConversion(Ucs2(Repeat(u"a", 257)), kCharsetUcs2, kCharsetModifiedUtf7, {kErrFailed});
  ExpectConversion("&ZeU", kCharsetModifiedUtf7, kCharsetUcs2, {kErrFailed});
  ExpectConversion("&Z/U-", kCharsetModifiedUtf7, kCharsetUcs2, {kErrInvalid});
  ExpectConversion("&" + Repeat("ZeVnLIqe", 86) + "-", kCharsetModifiedUtf7, kCharsetUcs2,
                   {kErrFailed});
}

TEST_F(Conversion, OnlyABareLfGainsACr) {
  // The second line's CR ends the first 16 KiB.
  const std::u16string line(8190, u'x');
  // 1 + 8190 + 1 units of 2 bytes make 16384, so the LF after that CR opens the next block. Were
  // the CR forgotten between blocks, a second one would be inserted.
  const std::string expected = Ucs2(u"\r\n" + line + u"\r\n" + line + u"\r\n\r\n");
  ForEachPlace(Ucs2(u"\n" + line + u"\r\n" + line + u"\n\n"), [&](MimeData src) {
    const Operation rewrite = [&](MimeData* out) { return mimeCctLfToCrlf(out, &src); };
    EXPECT_EQ(IntoEachPlace(rewrite), (Output{kOk, expected}));
    EXPECT_EQ(IntoMemory(rewrite, expected.size() - 1).result, kErrOutputFull);
  });
}

}  // namespace
}  // namespace orv::mime
