/*
 * Checks the coders for transfer encodings on whole inputs, on outputs one byte too small and on
 * long data. Check runs a table of cases through one coder, taking the encoding from the source's
 * kind, and covers the places for source and destination. The last tests go to the base64
 * functions directly and then send a large attachment through a whole message, to bound the memory
 * it takes.
 */
#include "mime/coders/base64.h"
#include "mime/records.h"
#include "support/temp_device.h"

namespace orv::mime {
namespace {

using TransferEncoding = MimeTest;
using Coder = int32_t (*)(MimeData*, const MimeData*);

struct Case {
  uint32_t encoding;
  std::string input;
  Output output;
};

// Checks each case between all places, and that one byte less room answers `when_full`.
void Check(Coder coder, int32_t when_full, std::initializer_list<Case> cases) {
  for (const Case& test : cases) {
    SCOPED_TRACE(test.input.substr(0, 80));
    ForEachPlace(test.input, [&](MimeData src) {
      src.kind = test.encoding;
      const Operation code = [&](MimeData* out) { return coder(out, &src); };
      EXPECT_EQ(IntoEachPlace(code), test.output);
      const size_t size = test.output.bytes.size();
      // Leaves only this place, not the whole case. A failed case has no full output to shorten.
      if (test.output.result != kOk || size < 2) return;
      EXPECT_EQ(IntoMemory(code, size), test.output);
      // Output that does not fit must still be filled to the last byte of room, not given up.
      EXPECT_EQ(IntoMemory(code, size - 1),
                (Output{when_full, test.output.bytes.substr(0, size - 1)}));
    });
  }
}

TEST_F(TransferEncoding, Encodes) {
  const std::string x74(74, 'x');
  // A quoted-printable line holds 76 characters including the "=" of a soft break: 74 + "yz"
  // breaks before the "z", and an escape moves to the next line whole. A line feed in the input
  // starts the count again.
  Check(mimeCteEncode, kErrOutputFull,
        {
            {kEncoding7Bit, "as it is\r\n", {kOk, "as it is\r\n"}},
            {kEncodingBase64, "f", {kOk, "Zg=="}},
            {kEncodingBase64, "fo", {kOk, "Zm8="}},
            {kEncodingBase64, Repeat("foo", 10000), {kOk, Repeat("Zm9v", 10000)}},
            {kEncodingQuotedPrintable, "a?_=\t\x7F \r\n", {kOk, "a=3F=5F=3D=09\x7F \r\n"}},
            {kEncodingQuotedPrintable, x74 + "yz", {kOk, x74 + "y=\r\nz"}},
            {kEncodingQuotedPrintable, x74 + "\xE9", {kOk, x74 + "=\r\n=E9"}},
            {kEncodingQuotedPrintable, x74 + "\n" + x74, {kOk, x74 + "\n" + x74}},
            {kEncoding8Bit, "x", {kErrUnsupported}},
        });
}

TEST_F(TransferEncoding, Decodes) {
  const std::string bytes = RandomBytes(50000);
  // Base64 may go on behind padding or lack it at the end, but a single left-over character or a
  // group split by a line break is an error that keeps the groups before it. "\xF6" is "v" with
  // the top bit set and must not pass for it. In uuencode "#" is 35 - 32 = 3, the number of bytes
  // in its line.
  Check(mimeCteDecode, kErrOutputIncomplete,
        {
            {kEncodingBinary, bytes, {kOk, bytes}},
            {kEncodingBase64, "\n" + Base64Lines(bytes) + "\r\n", {kOk, bytes}},
            {kEncodingBase64, "Zg==Zm8=\r\n", {kOk, "ffo"}},
            {kEncodingBase64, "Zm9v\r\nZg", {kOk, "foof"}},
            {kEncodingBase64, "Zm9v\nZm8", {kOk, "foofo"}},
            {kEncodingBase64, "Zm9vZ", {kErrInvalid, "foo"}},
            {kEncodingBase64, "Zm9vZm\r\n9v", {kErrInvalid, "foo"}},
            {kEncodingBase64, "Zm9\xF6", {kErrInvalid}},
            {kEncodingBase64, "=m9v", {kErrInvalid}},
            {kEncodingQuotedPrintable, "a_=e9=\r\n=4Z=4", {kOk, "a_\xE9\x4B"}},
            {kEncodingQuotedPrintable, Repeat("=41", 12000), {kOk, Repeat("A", 12000)}},
            {kEncodingPercent, "%41=42%\r\n%43", {kOk, "A=42C"}},
            {kEncodingUuencode, "begin 644 f\r\n#0V%T\r\n`\r\nend\r\n", {kOk, "Cat"}},
            {kEncodingUuencode, "!0P``\n\"870 \n!<P", {kOk, "Cats"}},
            {kEncodingUuencode, "#0V%T\r\nN", {kErrInvalid, "Cat"}},
            {kEncodingUuencode, "&0V%T", {kErrInvalid}},
            {kEncodingUuencode, "#0V\r\n#0V%T", {kErrInvalid}},
            {4, "x", {kErrUnsupported}},
        });
}

TEST_F(TransferEncoding, Base64LinesHold76Characters) {
  // 57 bytes fill one line of 76 characters exactly, and 114 fill two; 56 and 58 lie on either
  // side of the edge.
  for (const size_t size : {56, 57, 58, 114, 40000}) {
    const std::string bytes = RandomBytes(size);
    ForEachPlace(bytes, [&](MimeData src) {
      const Output output = IntoMemory([&](MimeData* out) {
        MimeDataAccess ctx;
        mimeDataAccessOpen(&ctx, out, &src);
        return base64EncodeLines(&out->size, &ctx, 0);
      });
      EXPECT_EQ(output, (Output{kOk, Base64Lines(bytes)}));
    });
  }
}

TEST_F(TransferEncoding, ASliceOfBase64EndsWithTheGroupThatSpendsItsBudget) {
  const MimeData src = MemorySource("Zm9v\r\nYmFyYg");
  MimeDataAccess ctx;
  ASSERT_EQ(mimeDataAccessOpen(&ctx, nullptr, &src), kOk);
  uint32_t left = src.size;
  uint32_t budget = 4;
  EXPECT_EQ(base64DecodeForLongpart(&budget, &left, &ctx), kOk);
  // The budget goes in as the bytes wanted and comes out as the bytes decoded. One group gives 3,
  // short of 4, so a second is taken and the result is 6. Of the 12 characters, 4 + 2 + 4 are used
  // and 2 are left for the next call.
  EXPECT_EQ(std::pair(budget, left), std::pair(6U, 2U));
  EXPECT_EQ(base64DecodeForLongpart(&budget, &left, &ctx), kOk);
  EXPECT_EQ(std::pair(budget, left), std::pair(1U, 0U));
}

TEST_F(TransferEncoding, AHugeAttachmentStreamsFromFileToFile) {
  const std::string block = RandomBytes(1 << 20);
  std::string data;
  for (int i = 0; i < 50; ++i) data += block;
  MimeData attachment = FileWith("attachment", data);
  attachment.kind = kBlockOctetStream;
  attachment.name = u"huge";
  MimeData header = MemorySource("To: a\r\n");
  header.kind = kBlockHeader;
  MimeData parts[] = {{.kind = kBlockText}, attachment};
  MimeData message = FileData("ur0:message");
  MimeData saved = FileData("ur0:saved");

  test::TakeHeapPeak();
  // The call before this one discards the peak from building the data, so this one gives the level
  // to measure from.
  const size_t in_use = test::TakeHeapPeak();
  ASSERT_EQ(mimeCreateMessage(&message, &header, parts, 2), kOk);
  ASSERT_EQ(mimeGetAttachFile(&saved, &message, 0), kOk);
  EXPECT_LT(test::TakeHeapPeak() - in_use, 256 * 1024);
  // A plain comparison, so that a mismatch does not print 50 MiB.
  EXPECT_TRUE(test::Device().Read("ur0/saved") == data);
}

}  // namespace
}  // namespace orv::mime
