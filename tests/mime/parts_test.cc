/*
 * Builds small multipart messages as text and checks how the library takes them apart: type and
 * boundary, counts of parts and attachments, one part by its number, a body decoded by its type.
 * Multipart, Part and Attachment compose the text, while Count, GetPart and Decode wrap the calls
 * under test. ForEachPlace hands the same text over from memory and from a file. The last tests
 * use texts above 100000 bytes, to see what happens where a slice or a capacity ends.
 */
#include <cstring>
#include <vector>

#include "mime/access/data_files.h"
#include "mime/records.h"
#include "support/faults.h"

namespace orv::mime {
namespace {

using Parts = MimeTest;

constexpr char kMultipartHeader[] = "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n";

// The line break behind each part belongs to the next delimiter, so a part comes back without it.
// A part given as "\r\n1" starts with the empty line: it has no header fields and the body "1".
// Another `end` leaves out or cuts the closing delimiter.
std::string Multipart(const std::vector<std::string>& parts, const char* end = "--b--\r\n") {
  std::string text = kMultipartHeader;
  for (const std::string& part : parts) text += "--b\r\n" + part + "\r\n";
  return text + end;
}

std::string Part(const std::string& type, const std::string& encoding, const std::string& body) {
  return "Content-Type: " + type + "\r\nContent-Transfer-Encoding: " + encoding + "\r\n\r\n" + body;
}

std::string Attachment(const std::string& type, const std::string& name, const std::string& body) {
  return "Content-Disposition: ATTACHMENT; filename=" + name + "\r\n" + Part(type, "8bit", body);
}

// The result, the parts and the attachments.
using Counts = std::tuple<int32_t, uint32_t, uint32_t>;

Counts Count(const MimeData& msg) {
  uint32_t parts = 0;
  uint32_t attachments = 0;
  const int32_t result = mimeGetNumOfParts(&parts, &attachments, &msg);
  return {result, parts, attachments};
}

// Fetches part n into memory, a file and the measuring sink, then once more into a record that
// starts as a copy of the source's. That last form must give the same answer and describe the same
// bytes.
Output GetPart(const MimeData& msg, uint32_t n) {
  const Output copy = IntoEachPlace([&](MimeData* out) { return mimeGetPart(out, &msg, n); });
  MimeData reference = msg;
  EXPECT_EQ(mimeGetPart(&reference, &msg, n), copy.result);
  if (copy.result == kOk) {
    EXPECT_EQ(Contents(reference), copy.bytes);
  }
  return copy;
}

Operation Decode(const MimeData& part) {
  return [=](MimeData* out) { return mimeDecodePart(out, &part); };
}

TEST_F(Parts, ReadsTheContentTypeAndTheBoundary) {
  // A type without a subtype, or an empty one with a parameter, reads as plain text, but a field
  // with nothing in it fails. The long value has 11 + 502 = 513 characters and is refused.
  const std::pair<std::string, int32_t> types[] = {
      {"Content-Type: IMAGE/PJPEG;x=y", kTypeImageJpeg},
      {"Content-Type: text", kTypeTextPlain},
      {"Content-Type:\r\n multipart/report", kTypeMultipartOther},
      {"Content-Type: ; charset=utf-8", kTypeTextPlain},
      {"Content-Type:", kErrFailed},
      {"Content-Type: application/pdf", kErrUnknownContentType},
      {"Content-Type: text/plain;" + Repeat("x", 502), kErrFailed},
      {"X: y", kErrNoContentType},
  };
  for (const auto& test : types) {
    // The second Content-Type lies behind the empty line, in the body. A search that ran past the
    // header would find it and miss kErrNoContentType.
    ForEachPlace(test.first + "\r\n\r\nContent-Type: image/gif\r\n", [&](MimeData part) {
      MimeContentType type = {};
      const int32_t result = mimeGetContentTypeOfPart(&type, &part);
      EXPECT_EQ(result == kOk ? static_cast<int32_t>(type) : result, test.second) << test.first;
    });
  }

  const std::pair<std::string, int32_t> boundaries[] = {
      {Repeat("b", 72), kOk}, {Repeat("b", 73), kErrInvalid}, {"a b", kErrFailed}};
  for (const auto& [boundary, expected] : boundaries) {
    const std::string text = "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    const MimeData msg = MemorySource(text);
    char delimiter[kDelimiterSize] = {};
    uint32_t header_size = 0;
    EXPECT_EQ(mimeGetMessageBoundary(delimiter, &header_size, &msg), expected);
    EXPECT_EQ(header_size, text.size());
    EXPECT_EQ(delimiter, expected == kOk ? "--" + boundary : "");
  }
}

TEST_F(Parts, FindsThePartsWhereverTheCacheEnds) {
  // The line break and delimiter behind `first` start 15 + 2 + (kCacheSize - 28 + shift) + 3 =
  // kCacheSize - 8 + shift bytes into the body. The 14 shifts move them from 8 bytes before a
  // cache's length to 5 bytes past it.
  for (size_t shift = 0; shift < 14; ++shift) {
    // The "--b" at the end stands in the middle of a line, so it is content and must not end the
    // part.
    const std::string first = "\r\n" + std::string(kCacheSize - 28 + shift, 'x') + "--b";
    const std::string text = kMultipartHeader + ("preamble\r\n--b\r\n" + first) +
                             "\r\n--b\r\n\r\n2\r\n--b--\r\n--b\r\n\r\nepilogue";
    ForEachPlace(text, [&](MimeData msg) {
      EXPECT_EQ(Count(msg), Counts(kOk, 2, 0));
      EXPECT_EQ(GetPart(msg, 0), (Output{kOk, first}));
      EXPECT_EQ(GetPart(msg, 1), (Output{kOk, "\r\n2"}));
      EXPECT_EQ(GetPart(msg, 2).result, kErrNoPart);
    });
  }
}

TEST_F(Parts, CopesWithBrokenAndOversizedMultiparts) {
  const std::string header = kMultipartHeader;
  // Counting and fetching can differ. Without a closing delimiter the count leaves out the last
  // part, yet that part can be fetched and runs to the end of the text, line break included. Of
  // 300 parts 256 are counted, but number 256, the 257th, is still found, while number 257 is
  // refused with kErrInvalid.
  const struct {
    std::string text;
    Counts counts;
    uint32_t n;
    Output part;
  } cases[] = {
      {Multipart({"\r\n1", "\r\n2"}, ""), {kErrNoClosingDelimiter, 1, 0}, 1, {kOk, "\r\n2\r\n"}},
      {Multipart({"\r\n1"}, "--b-"), {kErrNoClosingDelimiter, 1, 0}, 1, {kErrNoPart}},
      {header + "--b\r\n--b\r\n\r\n2\r\n--b--", {kErrFailed, 0, 0}, 0, {kOk, ""}},
      {header + "--b--\r\n", {kErrFailed, 0, 0}, 0, {kErrNoPart}},
      {header + "no delimiter", {kErrFailed, 0, 0}, 0, {kErrNoPart}},
      {Part("text/plain", "7bit", "--b\r\n"), {kOk, 1, 0}, 0, {kErrNoPart}},
      {Multipart(std::vector<std::string>(300, "\r\nx")), {kOk, 256, 0}, 256, {kOk, "\r\nx"}},
      {Multipart({"\r\n1"}), {kOk, 1, 0}, 257, {kErrInvalid}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text.substr(0, 120));
    ForEachPlace(test.text, [&](MimeData msg) {
      EXPECT_EQ(Count(msg), test.counts);
      EXPECT_EQ(GetPart(msg, test.n), test.part);
    });
  }
}

TEST_F(Parts, CountingReadsAFileAFewTimesAtMostHoweverManyPartsItHas) {
  const std::string text = Multipart(std::vector<std::string>(250, "\r\n" + Repeat("x", 20000)));
  const MimeData msg = FileWith("message", text);
  test::Faults faults;
  faults.Watch(test::Call::kFileRead);
  EXPECT_EQ(Count(msg), Counts(kOk, 250, 0));
  // A part takes 20009 bytes with its delimiter and line breaks, so 250 make about 5 MB. A count
  // that went back to the front for each part would read the text some 125 times over and break
  // this bound.
  EXPECT_LT(faults.Seen(test::Call::kFileRead).size(), 4 * text.size() / kCacheSize);
}

TEST_F(Parts, NumbersTheAttachmentsAmongThemselves) {
  const std::string long_name = Repeat("n", 600);
  // Two of the five parts count as attachments. The inline image has no disposition, and the HTML
  // page and the PDF are passed over for their types, so the bitmap is number 0 and the note
  // number 1.
  const std::string text = Multipart({
      Part("image/png", "8bit", "inline"),
      Attachment("text/html", "page", "<p>"),
      Attachment("image/bmp", long_name, "first"),
      Attachment("application/pdf", "unknown", "%PDF"),
      Attachment("text/plain", "note", "second"),
  });
  ForEachPlace(text, [&](MimeData msg) {
    EXPECT_EQ(Count(msg), Counts(kOk, 5, 2));
    uint32_t n = 0;
    uint32_t type = 0;
    const Operation name = [&](MimeData* out) { return mimeGetAttachFileName(out, &msg, n); };
    const Operation data = [&](MimeData* out) {
      const int32_t result = mimeGetAttachFile(out, &msg, n);
      // The destination record is gone once the helper returns, so its kind is saved here for the
      // check below.
      type = out->kind;
      return result;
    };
    EXPECT_EQ(IntoEachPlace(name), (Output{kOk, Ucs2(Repeat(u"n", 600))}));
    EXPECT_EQ(IntoMemory(data, 4).result, kErrFailed);
    EXPECT_EQ(IntoEachPlace(data), (Output{kOk, "first"}));
    EXPECT_EQ(type, kTypeImageBmp);
    n = 1;
    EXPECT_EQ(IntoFile(data), (Output{kOk, Ucs2(u"second")}));
    n = 2;
    EXPECT_EQ(IntoMemory(name).result, kErrFailed);
  });

  const std::string single = Attachment("image/gif", "g", "GIF");
  const MimeData msg = MemorySource(single);
  EXPECT_EQ(Count(msg), Counts(kOk, 1, 1));
  EXPECT_EQ(IntoMemory([&](MimeData* out) { return mimeGetAttachFile(out, &msg, 0); }).bytes,
            "GIF");
  EXPECT_EQ(IntoMemory([&](MimeData* out) { return mimeGetAttachFile(out, &msg, 1); }).result,
            kErrInvalid);
}

TEST_F(Parts, DecodesABodyByItsType) {
  // Plain text comes out as UCS-2 and needs a known charset, while HTML keeps its bytes and passes
  // even with the charset "x". Bad base64 answers kErrPartDecoding in a text, but in an image
  // kErrInvalid, the code that mimeCteDecode itself gives. An empty body is no error.
  const std::pair<std::string, Output> cases[] = {
      {Part("text/plain", "8bit", "日"), {kOk, Ucs2(u"日")}},
      {Part("text/plain; charset=\"Latin-X\"", "8bit", "a"), {kErrUnusablePart}},
      {Part("text/plain", "8bit", "\xFF"), {kErrPartDecoding}},
      {Part("text/plain", "base64", "****"), {kErrPartDecoding}},
      {Part("text/plain", "base64", "\r\n"), {kOk, ""}},
      {Part("text/html; charset=x", "quoted-printable", "=E9"), {kOk, "\xE9"}},
      {Part("image/png", "base64", "****"), {kErrInvalid}},
      {Part("image/png", "base64", ""), {kOk, ""}},
      {Part("image/png", "rot13", "a"), {kErrFailed}},
      {Part("video/mp4", "8bit", "a"), {kErrUnusablePart}},
      {Multipart({"\r\na"}), {kErrUnusablePart}},
      {"X: y\r\n\r\na", {kErrFailed}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.first);
    ForEachPlace(test.first, [&](MimeData part) {
      EXPECT_EQ(IntoMemory(Decode(part)), test.second);
      EXPECT_EQ(IntoFile(Decode(part)), test.second);
    });
  }
}

TEST_F(Parts, AMeasuredSizeIsJustEnoughForTheSecondTry) {
  const std::string html = Part("text/html; charset=iso-8859-1", "7bit", "ab\xE9");
  const MimeData part = MemorySource(html);
  // A default record takes no bytes and only counts them in its size, which then serves as the
  // capacity of the real run.
  MimeData measured;
  EXPECT_EQ(mimeDecodePart(&measured, &part), kOk);
  EXPECT_EQ(measured.charset, kCharsetIso8859_1);
  EXPECT_EQ(IntoMemory(Decode(part), measured.size), (Output{kOk, "ab\xE9"}));
  EXPECT_EQ(IntoMemory(Decode(part), measured.size - 1).result, kErrOutputFull);

  const Operation as_text = [&](MimeData* out) { return mimeDecodePartAsText(out, &part); };
  EXPECT_EQ(as_text(&measured), kOk);
  EXPECT_EQ(IntoMemory(as_text, measured.size), (Output{kOk, Ucs2(u"abé")}));
  // Five bytes for a text of six: the third character no longer fits, and the two whole ones
  // before it are kept.
  EXPECT_EQ(IntoMemory(as_text, measured.size - 1), (Output{kErrOutputIncomplete, Ucs2(u"ab")}));
}

TEST_F(Parts, ALongTextSurvivesItsSlices) {
  // Neither period divides the size of a slice, so slices end inside characters and escapes.
  const std::string expected = Ucs2(Repeat(u"a日本", 30000));
  const std::string parts[] = {
      Part("text/plain", "base64", Base64Lines(Repeat("a日本", 30000))),
      Part("text/plain; charset=iso-2022-jp", "7bit", Repeat("a\x1B$BF|K\\\x1B(B", 30000)),
  };
  for (const std::string& text : parts) {
    ForEachPlace(text, [&](MimeData part) {
      EXPECT_EQ(IntoMemory(Decode(part), expected.size() + 2), (Output{kOk, expected}));
      // Both capacities reckon with two bytes behind the text. That leaves 99999 of 100001 bytes,
      // of which 99998 are filled: 49999 whole units.
      EXPECT_EQ(IntoMemory(Decode(part), 100001),
                (Output{kErrOutputIncomplete, expected.substr(0, 99998)}));
    });
  }
}

TEST_F(Parts, ASliceMayEndAtAnyByteOfACharacterOrAnEscape) {
  const std::tuple<std::string, const char*, const char16_t*> charsets[] = {
      {"iso-2022-jp", "\x1B$BF|\x1B(B", u"日"},
      {"shift_jis", "\x93\xFA", u"日"},
      {"euc-kr", "\xB0\xA1", u"가"},
      {"big5", "\xA4\x40", u"一"},
      {"gb2312", "\x81\x30\x81\x30", u"\u0080"},
  };
  for (const auto& [name, bytes, text] : charsets) {
    const size_t period = std::strlen(bytes);
    const size_t count = 140000 / period;
    // Each leading "a" moves the text on by one byte. With as many shifts as the period has bytes,
    // a slice end at a fixed offset falls once on each byte of the period.
    for (size_t shift = 0; shift < period; ++shift) {
      SCOPED_TRACE(name + " shifted by " + std::to_string(shift));
      const std::string part =
          Part("text/plain; charset=" + name, "7bit", Repeat("a", shift) + Repeat(bytes, count));
      const Operation decode = [&](MimeData* out) {
        out->capacity = 1 << 20;  // It takes a capacity to get slices, in a file too.
        return Decode(MemorySource(part))(out);
      };
      const Output expected = {kOk, Ucs2(Repeat(u"a", shift) + Repeat(text, count))};
      EXPECT_EQ(IntoMemory(decode), expected);
      EXPECT_EQ(IntoFile(decode), expected);
    }
  }
}

TEST_F(Parts, ALongTextEndsWhereItCannotGoOn) {
  const std::string front = Repeat("a", 140000);
  const std::string converted = Ucs2(Repeat(u"a", front.size()));
  // What was converted before the fault is kept, whether a stray byte stands in the middle or the
  // last character is cut off. A zero byte ends the text with kOk, and what follows it is dropped.
  const std::pair<std::string, Output> cases[] = {
      {Part("text/plain", "7bit", front + "\xFF" + front), {kErrPartDecoding, converted}},
      {Part("text/plain", "7bit", front + "\xE6\x97"), {kErrPartDecoding, converted}},
      {Part("text/plain", "7bit", front + '\0' + front), {kOk, converted}},
      {Part("text/plain", "8bit", front), {kErrFailed}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(IntoMemory(Decode(MemorySource(text))), expected);
  }
}

}  // namespace
}  // namespace orv::mime
