/*
 * Checks the readers of a message header: finding its end, its fields and their parameters,
 * decoding encoded words, and picking out file names and addresses. Check feeds a function of type
 * Reader a list of inputs over several source and destination places; readers with further
 * arguments are wrapped in lambdas. Decoded text is expected as UCS-2 through Text, and raw slices
 * as the bytes of the message.
 */
#include <vector>

#include "mime/records.h"

namespace orv::mime {
namespace {

using HeaderReading = MimeTest;
using Reader = int32_t (*)(MimeData*, const MimeData*);

void Check(Reader read, std::initializer_list<std::pair<std::string, Output>> cases) {
  for (const auto& test : cases) {
    // Cuts the trace, since some inputs run to tens of thousands of characters.
    SCOPED_TRACE(test.first.substr(0, 200));
    ForEachPlace(test.first, [&](MimeData src) {
      EXPECT_EQ(IntoEachPlace([&](MimeData* out) { return read(out, &src); }), test.second);
    });
  }
}

Output Text(std::u16string_view text) { return {kOk, Ucs2(text)}; }

TEST_F(HeaderReading, TheHeaderEndsWithTheFirstEmptyLine) {
  // The empty line belongs to the header, and bare LFs do not form one.
  Check(mimeGetHeader, {{"A: 1\r\n\r\nbody\r\n\r\n", {kOk, "A: 1\r\n\r\n"}},
                        {"\r\nbody", {kOk, "\r\n"}},
                        {"A: 1\n\nbody\r\n", {kErrInvalid}}});
  const MimeData msg = MemorySource("A: 1\r\n\r\nbody");
  uint32_t offset = 0;
  EXPECT_EQ(mimeGetBodyOffset(&offset, &msg), kOk);
  EXPECT_EQ(offset, 8);
  EXPECT_EQ(IntoMemory([&](MimeData* out) { return mimeGetHeader(out, &msg); }, 7).result,
            kErrOutputFull);
}

TEST_F(HeaderReading, FindsFieldsByCopyAndByReference) {
  const std::string text =
      "to: \t a,\r\n\tb\r\nX-To: x\r\nCc : c\r\nEmpty:\r\nTO:d\r\n\r\nFrom: body\r\nLast: ";
  ForEachPlace(text, [&](MimeData msg) {
    // Blanks before a value go, but its folds stay. From is found in the body, because
    // mimeGetField does not stop at the empty line as mimeGetHeaderField does. Cc is missed for
    // the blank before its colon, and Last has no line end.
    const std::pair<std::string, Output> cases[] = {
        {"To", {kOk, "a,\r\n\tb"}},
        {"Empty", {kOk, ""}},
        {"From", {kOk, "body"}},
        {"Cc", {kErrNoField}},
        {"Last", {kErrFailed}},
        {"", {kErrInvalid}},
        {std::string(65, 'x'), {kErrInvalid}},
    };
    for (const auto& test : cases) {
      const Operation get = [&](MimeData* out) {
        return mimeGetField(out, &msg, test.first.c_str(), kFirstField);
      };
      EXPECT_EQ(IntoEachPlace(get), test.second) << test.first;
      // A copy of the source record as output asks for a reference into the source instead of
      // copied bytes.
      MimeData reference = msg;
      if (get(&reference) != kOk) continue;
      EXPECT_EQ(Contents(reference), test.second.bytes) << test.first;
    }

    const Operation get_all = [&](MimeData* out) {
      return mimeGetHeaderField(out, &msg, "To", kAllFields);
    };
    EXPECT_EQ(IntoEachPlace(get_all), (Output{kOk, "a,\r\n\tb,d"}));
    EXPECT_EQ(IntoMemory(get_all, 7), (Output{kErrOutputIncomplete, "a,\r\n\tb,"}));
    // Joined values are not one range of the source, so they cannot be given by reference.
    MimeData out = msg;
    EXPECT_EQ(get_all(&out), kErrInvalid);
    EXPECT_EQ(mimeGetHeaderField(&out, &msg, "From", kFirstField), kErrNoField);
  });
}

TEST_F(HeaderReading, FindsParameters) {
  const std::string field =
      " a/b(note);flag; xname=0;\r\n\tNAME = \"x;(y)\\\"z\\\\\"(w);name=2;empty=";
  // The first NAME wins over name=2, and neither xname nor nam is a match. Inside quotes ; and (y)
  // are kept and escapes resolved, while comments outside are dropped. Without an = sign, flag
  // counts as absent.
  const std::pair<const char*, Output> cases[] = {
      {nullptr, {kOk, "a/b"}}, {"name", {kOk, "x;(y)\"z\\"}}, {"empty", {kOk, ""}},
      {"flag", {kErrNoField}}, {"nam", {kErrNoField}},        {"", {kErrInvalid}},
  };
  ForEachPlace(field, [&](MimeData src) {
    for (const auto& test : cases) {
      EXPECT_EQ(
          IntoEachPlace([&](MimeData* out) { return mimeGetFieldParam(out, &src, test.first); }),
          test.second);
    }
    const Operation main_value = [&](MimeData* out) {
      return mimeGetFieldParam(out, &src, nullptr);
    };
    EXPECT_EQ(IntoMemory(main_value, 2).result, kErrFailed);
  });
  Check([](MimeData* out, const MimeData* in) { return mimeGetFieldParam(out, in, nullptr); },
        {{Repeat("x", 78), {kOk, Repeat("x", 78)}}, {Repeat("x", 79), {kErrFailed}}});
}

TEST_F(HeaderReading, LooksUpTheTransferEncoding) {
  // A lone b is read as binary although base64 starts with it too, and a blank at the end is an
  // error. The 8bit line added below lies behind the empty line, so it has no effect.
  const std::pair<std::string, int32_t> cases[] = {
      {"X: y", kEncoding7Bit},
      {"Content-Transfer-Encoding: Quoted-Printable", kEncodingQuotedPrintable},
      {"Content-Transfer-Encoding: BASE64;x", kEncodingBase64},
      {"Content-Transfer-Encoding: b", kEncodingBinary},
      {"Content-Transfer-Encoding: x-uuencode", kErrUnusablePart},
      {"Content-Transfer-Encoding: quoted-printable ", kErrFailed},
  };
  for (const auto& [field, expected] : cases) {
    const std::string text = field + "\r\n\r\nContent-Transfer-Encoding: 8bit\r\n";
    const MimeData part = MemorySource(text);
    // No row expects this value, so a code left unset shows up.
    MimeTransferEncoding code = kEncodingPercent;
    const int32_t result = mimeGetContentTransferEncoding(&code, &part);
    EXPECT_EQ(result == kOk ? static_cast<int32_t>(code) : result, expected) << field;
  }
}

TEST_F(HeaderReading, DecodesEncodedWords) {
  const std::string too_long = "=?utf-8?q?" + Repeat("a", 256) + "?=";
  // A tab or a fold becomes one blank, 01 is dropped and a raw E9 is read as é. Space between two
  // decoded words vanishes, but beside a word that cannot be decoded it stays, and that word is
  // kept as written. So is a word with 256 characters of text.
  Check(
      mimeDecodeHeader,
      {
          {"a\tb\x01\xE9\r\n\tc ", Text(u"a bé c ")},
          {"x =?utf-8?B?5pel?=  =?ISO-8859-1?q?=E9_=5F?=\r\n =?utf-8?q?a?= y", Text(u"x 日é _a y")},
          {"a =?utf-8?q?\?= =?utf-8?B?\?= b", Text(u"a =?utf-8?q?\?= =?utf-8?B?\?= b")},
          {"=?ks_c_5601-1987?b?sKE=?= ", Text(u"가")},
          {"=?koi8-r?q?a?= =?utf-8?q?b?=", Text(u"=?koi8-r?q?a?= b")},
          {"=?utf-8?x?a?= =?utf-8?b?*?= =?utf-8?q?=FF?= =?utf-8?q?a",
           Text(u"=?utf-8?x?a?= =?utf-8?b?*?= =?utf-8?q?=FF?= =?utf-8?q?a")},
          {"=?utf-8?q?" + Repeat("a", 255) + "?=", Text(Repeat(u"a", 255))},
          {too_long, Text(std::u16string(too_long.begin(), too_long.end()))},
          {Repeat("=?utf-8?B?5pel?=\r\n ", 2000), Text(Repeat(u"日", 2000))},
          {"=?utf-8?q?a\r\n b?=", {kErrInvalid}},
      });
  const MimeData value = MemorySource("ab");
  const Operation decode = [&](MimeData* out) { return mimeDecodeHeader(out, &value); };
  // Two units and a terminator need 6 bytes. With 5 the text is stored whole, yet the result is
  // still incomplete.
  EXPECT_EQ(IntoMemory(decode, 6), Text(u"ab"));
  EXPECT_EQ(IntoMemory(decode, 5), (Output{kErrOutputIncomplete, Ucs2(u"ab")}));
}

TEST_F(HeaderReading, FindsTheFileName) {
  // Gives the part a second name, 日, in Content-Type. An empty filename falls back to it, but a
  // broken filename* fails instead.
  const auto part = [](const std::string& parameters) {
    return "Content-Type: image/png; name=\"=?utf-8?b?5pel?=\"\r\n"
           "Content-Disposition: attachment; " +
           parameters + "\r\n\r\n";
  };
  // Pieces are ordered by number, not position. Piece 0 ends in E6 97 and piece 1 supplies A5, so
  // the bytes must be joined before 日 can be decoded. %41 stays literal in a piece without the
  // second *, and piece 5 is lost because there is no 4.
  Check(mimeGetFileName,
        {
            {part("filename*=utf-8''b; filename=\"a b\""), Text(u"a b")},
            {part("filename=\"\""), Text(u"日")},
            {part("filename*=iso-8859-1'fr'%E9"), Text(u"é")},
            {part("filename*1*=%A5; filename*0*=utf-8''%E6%97; filename*2=\"%41\";"
                  " filename*3*=%C3%A9; filename*5=lost"),
             Text(u"日%41é")},
            {part("filename*=koi8-r''a"), {kErrFailed}},
            {part("filename*=utf-8'a"), {kErrFailed}},
            {part("filename*=utf-8''"), {kErrFailed}},
            {part("filename*0*=utf-8''; filename*1=a"), {kErrFailed}},
            {part("filename*=utf-8''" + Repeat("a", 766)), {kErrFailed}},
            {"Content-Type: image/png\r\n\r\nContent-Disposition: x; filename=body", {kErrNoField}},
        });
  const std::string text = part("filename*0=ab; filename*1=cd");
  const MimeData src = MemorySource(text);
  const Operation get = [&](MimeData* out) { return mimeGetFileName(out, &src); };
  EXPECT_EQ(IntoMemory(get, 10), Text(u"abcd"));
  EXPECT_EQ(IntoMemory(get, 9).result, kErrFailed);
}

TEST_F(HeaderReading, SplitsAddressesAtBareCommasOnly) {
  const std::vector<std::string> addresses = {"\"Doe, \\\"J\" <a@x>", " b@x (c, d)", " e\\,f@x"};
  ForEachPlace(addresses[0] + "," + addresses[1] + "," + addresses[2] + ",", [&](MimeData field) {
    uint32_t count = 0;
    // This call counts the addresses of a field. The trailing comma opens a fourth, empty one.
    EXPECT_EQ(mimeDataAccessInit(&count, &field), kOk);
    EXPECT_EQ(count, 4);
    uint32_t index = 0;
    // Captures index by reference, so one operation serves the whole sequence: 0 to 2 are
    // addresses, 3 is the empty one and 4 is past the end.
    const Operation get = [&](MimeData* out) { return mimeGetAddress(out, &field, index); };
    EXPECT_EQ(IntoMemory(get, 3).result, kErrOutputFull);
    for (; index < 3; ++index) EXPECT_EQ(IntoEachPlace(get), (Output{kOk, addresses[index]}));
    EXPECT_EQ(IntoMemory(get).result, kErrFailed);
    ++index;
    EXPECT_EQ(IntoMemory(get).result, kErrNoAddress);
  });
  for (const char* blank : {"", " \t"}) {
    const MimeData field = MemorySource(blank);
    uint32_t count = 1;
    EXPECT_EQ(mimeDataAccessInit(&count, &field), kOk);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(HeaderReading, TakesAnAddressApart) {
  // A bracket inside quotes does not open the address, and blanks, line breaks and control bytes
  // are dropped from it. Empty brackets give an empty result, not an error. 256 bytes pass and 257
  // fail.
  Check(mimeGetAddrSpec, {{"\"<a>\" <\r\n b\x01@x >", {kOk, "b@x"}},
                          {" b@x\t", {kOk, "b@x"}},
                          {"name <>", {kOk, ""}},
                          {"> <", {kOk, ""}},
                          {Repeat("a", 256), {kOk, Repeat("a", 256)}},
                          {Repeat("a", 257), {kErrFailed}}});
  Check(mimeGetDisplayName, {{" \"Doe <J>\"(x) <a@x>", Text(u"Doe <J>")},
                             {"=?utf-8?b?5pel?= <a@x>", Text(u"日")},
                             {"a@x", {kErrNoDisplayName}},
                             {" <a@x>", {kErrNoDisplayName}},
                             {"\"\" <a@x>", {kErrNoDisplayName}}});
  const MimeData address = MemorySource("a@x");
  EXPECT_EQ(IntoMemory([&](MimeData* out) { return mimeGetAddrSpec(out, &address); }, 3).result,
            kErrOutputFull);

  const MimeData file = FileWith("address", "\"Doe\" <a@x>");
  for (const Reader read : {mimeGetAddrSpec, mimeGetDisplayName}) {
    // Input and output are the same file. Both readers refuse this instead of answering with a
    // reference, and the file keeps its content.
    MimeData out = file;
    EXPECT_EQ(read(&out, &file), kErrFailed);
  }
  EXPECT_EQ(Contents(file), "\"Doe\" <a@x>");
}

}  // namespace
}  // namespace orv::mime
