/*
 * Repeats reading and building operations while one allocation or file call at a time fails.
 * ExpectNoWrongSuccess records the output of an undisturbed run and compares later successes with
 * it, so a swallowed error that shortens or changes the output is caught. The inputs are files,
 * some of them tens of thousands of bytes long, so that failures can also strike midway through
 * the data.
 */
#include <set>

#include "mime/records.h"
#include "support/faults.h"

namespace orv::mime {
namespace {

using FaultInjection = MimeTest;
using test::Call;

// Makes each allocation and file call of `operation` fail in turn. It may then fail, but it may
// not succeed with another output.
void ExpectNoWrongSuccess(const char* name, const Operation& operation) {
  SCOPED_TRACE(name);
  const std::set<Call> calls = {Call::kHeapAlloc, Call::kFileOpen,     Call::kFileRead,
                                Call::kFileWrite, Call::kFileTruncate, Call::kFileStatus};
  const Output healthy = IntoFile(operation);
  ASSERT_EQ(healthy.result, kOk);
  int failures = 0;
  for (int n = 1;; ++n) {
    test::Faults faults;
    faults.FailNth(calls, n);
    const Output output = IntoFile(operation);
    // No fault was triggered, so n has passed the last call that could fail.
    if (!faults.Fired()) break;
    if (output.result == kOk) {
      EXPECT_EQ(output, healthy) << "call " << n;
    } else {
      ++failures;
    }
  }
  // At least one run must fail, or the injection would have proved nothing about error handling.
  EXPECT_GT(failures, 0);
}

TEST_F(FaultInjection, ReadingAMessageNeverSucceedsWithAWrongResult) {
  const MimeData msg = FileWith(
      "message",
      "To: =?utf-8?q?A?= <a@x>\r\nTo: b@x\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
      "--b\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Disposition: attachment\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
          Repeat("=C3=A9", 4000) +
          "\r\n--b\r\nContent-Type: image/png; name=other\r\nContent-Transfer-Encoding: base64\r\n"
          "Content-Disposition: attachment; filename*0*=utf-8''a; filename*1=b\r\n\r\n" +
          Base64Lines(RandomBytes(40000)) + "\r\n--b--\r\n");
  // Parts count from 0, so this is the image.
  ExpectNoWrongSuccess("part", [&](MimeData* out) { return mimeGetPart(out, &msg, 1); });
  ExpectNoWrongSuccess("text", [&](MimeData* out) { return mimeGetAttachFile(out, &msg, 0); });
  ExpectNoWrongSuccess("data", [&](MimeData* out) { return mimeGetAttachFile(out, &msg, 1); });
  ExpectNoWrongSuccess("name", [&](MimeData* out) { return mimeGetAttachFileName(out, &msg, 1); });
  ExpectNoWrongSuccess("fields",
                       [&](MimeData* out) { return mimeGetField(out, &msg, "To", kAllFields); });
  ExpectNoWrongSuccess("display name", [&](MimeData* out) {
    // Starts as a copy of the message, so the first step only refers to the field within the file
    // and the second decodes it from there. A failure of the first is passed on unchanged.
    MimeData field = msg;
    const int32_t result = mimeGetHeaderField(&field, &msg, "To", kFirstField);
    return result == kOk ? mimeGetDisplayName(out, &field) : result;
  });
}

TEST_F(FaultInjection, BuildingAMessageNeverSucceedsWithAWrongResult) {
  // With this charset, neither the UCS-2 text nor the image's name can go into the message as it
  // is.
  ASSERT_EQ(mimeSetSendCharacterEncoding(kCharsetIso2022Jp), kOk);
  MimeData header = FileWith("header", "To: a\r\n");
  header.kind = kBlockHeader;
  MimeData text = FileWith("text", Ucs2(u"日\n本"));
  text.kind = kBlockText;
  MimeData image = FileWith("image", RandomBytes(40000));
  image.kind = kBlockPng;
  image.name = u"日.png";
  ExpectNoWrongSuccess("text",
                       [&](MimeData* out) { return mimeCreateMessage(out, &header, &text, 1); });
  ExpectNoWrongSuccess("attachment",
                       [&](MimeData* out) { return mimeCreateMessage(out, &header, &image, 1); });
}

}  // namespace
}  // namespace orv::mime
