/*
 * Checks the layer that reads a source record and writes a destination record, in memory or in a
 * file, with optional caches. A context is opened on one or both records, then used to seek, read,
 * search or write. Closing it flushes what a write cache still holds, so the result of closing can
 * be the first sign of a failed write. Many offsets and sizes are chosen to cross the edge of a
 * cache block.
 */
#include "mime/access/data_access.h"

#include <sys/resource.h>

#include <csignal>

#include "mime/access/piece.h"
#include "mime/access/search.h"
#include "mime/records.h"
#include "mime/text/strings.h"
#include "support/faults.h"
#include "support/temp_device.h"

namespace orv::mime {
namespace {

using DataAccess = MimeTest;

std::string Read(MimeDataAccess& ctx, uint32_t n) {
  std::string bytes(n, '\0');
  bytes.resize(std::max<int64_t>(readData(&ctx, bytes.data(), n), 0));
  return bytes;
}

TEST_F(DataAccess, RefusesRecordsWithoutDataOrRoom) {
  char byte = 0;
  const MimeData file = FileWith("file", "precious");
  const MimeData sink;
  const struct {
    MimeData dst;
    MimeData src;
    int32_t result;
  } cases[] = {
      {sink, MemorySource(&byte, 0), kErrEmptySource},
      {sink, MemorySource(nullptr, 1), kErrFailed},
      {sink, FileWith("empty", ""), kErrEmptySource},
      {file, FileData("ur0:missing"), kErrEmptySource},
      {MemoryDestination(&byte, 0), file, kErrNoBuffer},
      {MemoryDestination(nullptr, 1), file, kErrNoBuffer},
      {FileData("ur0:no/folder"), file, kErrFailed},
      {FileData("ur0:file"), file, kErrFailed},
  };
  for (const auto& [dst, src, result] : cases) {
    MimeDataAccess ctx;
    EXPECT_EQ(mimeDataAccessOpen(&ctx, &dst, &src), result);
  }
  // The file was the destination of a row with a missing source, so a refused open must not empty
  // it.
  EXPECT_EQ(Contents(file), "precious");
  EXPECT_EQ(mimeDataAccessExit(nullptr), kErrInvalid);
}

TEST_F(DataAccess, ReadsAndSeeksStayInsideTheDataWithAndWithoutTheCache) {
  const std::string data = RandomBytes(40000);
  ForEachPlace(data, [&](MimeData src) {
    for (const bool cached : {false, true}) {
      MimeDataAccess ctx;
      ASSERT_EQ(mimeDataAccessOpen(&ctx, nullptr, &src), kOk);
      if (cached) {
        // Only a file source can be cached, and a running cache cannot be started again.
        EXPECT_EQ(mimeStartReadCache(&ctx), src.location == MIME_DATA_FILE ? kOk : kErrFailed);
        EXPECT_EQ(mimeStartReadCache(&ctx), kErrFailed);
      }
      // Reading 10 bytes from 16380 crosses 16384. The next 16000 end at 32390, from where -32389
      // leads to 1.
      EXPECT_EQ(seekSrc(&ctx, 16380, SeekOrigin::kStart), 16380);
      EXPECT_EQ(Read(ctx, 10), data.substr(16380, 10));
      EXPECT_EQ(Read(ctx, 16000), data.substr(16390, 16000));
      EXPECT_EQ(seekSrc(&ctx, -32389, SeekOrigin::kCurrent), 1);
      // From position 1 these lead to -1, to 40001 in 40000 bytes, past the range of int64_t and
      // far below 0. A failed seek does not move the position.
      for (const int64_t offset : {int64_t{-2}, int64_t{40000}, INT64_MAX, INT64_MIN}) {
        EXPECT_EQ(seekSrc(&ctx, offset, SeekOrigin::kCurrent), kErrFailed);
      }
      // Reading must go on at position 1 even if the cache has read further ahead. Without a cache
      // the call changes nothing.
      mimeEndReadCache(&ctx);
      EXPECT_EQ(Read(ctx, 2), data.substr(1, 2));
      if (cached) mimeStartReadCache(&ctx);
      EXPECT_EQ(seekSrc(&ctx, -3, SeekOrigin::kEnd), 39997);
      EXPECT_EQ(Read(ctx, 10), data.substr(39997));
      EXPECT_EQ(Read(ctx, 10), "");
    }
  });
}

TEST_F(DataAccess, MemoryTakesWhatFitsAndNoSeekLeavesIt) {
  const Output output = IntoMemory(
      [](MimeData* out) {
        MimeDataAccess ctx;
        mimeDataAccessOpen(&ctx, out, nullptr);
        EXPECT_EQ(seekDst(&ctx, -1, SeekOrigin::kStart), kErrFailed);
        EXPECT_EQ(seekDst(&ctx, 6, SeekOrigin::kStart), kErrFailed);
        EXPECT_EQ(seekDst(&ctx, 1, SeekOrigin::kEnd), kErrFailed);
        // The refused seeks left the position at 0, so 5 of the 7 bytes fit. A short count is not
        // an error code; ctx.Status() holds kErrOutputFull until the end.
        EXPECT_EQ(writeData(&ctx, "abcdefg", 7), 5);
        EXPECT_EQ(writeData(&ctx, "h", 1), 0);
        return FinishOutput(ctx, *out, ctx.Status());
      },
      5);
  EXPECT_EQ(output, (Output{kErrOutputFull, "abcde"}));
}

TEST_F(DataAccess, TheWriteCacheKeepsTheOrderOfSmallAndLargeWrites) {
  const std::string data = RandomBytes(70000);
  const Output output = IntoFile([&](MimeData* out) {
    MimeDataAccess ctx;
    mimeDataAccessOpen(&ctx, out, nullptr);
    EXPECT_EQ(seekDst(&ctx, 0, SeekOrigin::kCurrent), out->start);
    EXPECT_EQ(mimeStartWriteCache(&ctx), kOk);
    EXPECT_EQ(seekDst(&ctx, 0, SeekOrigin::kStart), kErrFailed);
    const char* next = data.data();
    // 1 + 16383 fill 16 KiB exactly. The next 9 bytes may still be held when a large write
    // follows, and must reach the file before it.
    for (const uint32_t size : {1, 16383, 9, 16384, 20000, 17000, 223}) {
      EXPECT_EQ(writeData(&ctx, next, size), size);
      next += size;
    }
    return FinishOutput(ctx, *out, kOk);
  });
  EXPECT_EQ(output, (Output{kOk, data}));
}

TEST_F(DataAccess, AFileThatTakesOnlyPartOfAWriteHasFailed) {
  const MimeData file = FileData("ur0:limited");
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered, so that it can be raised again. SIGXFSZ is ignored because by
  // default it ends the process.
  const rlimit small = {4, limit.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  MimeDataAccess ctx;
  mimeDataAccessOpen(&ctx, &file, nullptr);
  const int64_t direct = writeData(&ctx, "too much", 8);
  mimeDataAccessExit(&ctx);
  mimeDataAccessOpen(&ctx, &file, nullptr);
  mimeStartWriteCache(&ctx);
  const int64_t cached = writeData(&ctx, "too much", 8);
  const int32_t last_flush = mimeDataAccessExit(&ctx);
  // Limit and signal handler are restored before the checks, so that reporting a failure is not
  // itself subject to the 4-byte limit.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);
  // Written directly, 8 bytes against a limit of 4 fail at once. The cache accepts all 8, and only
  // the flush on exit can report the failure.
  EXPECT_EQ(direct, kErrFailed);
  EXPECT_EQ(cached, 8);
  EXPECT_EQ(last_flush, kErrFailed);
}

TEST_F(DataAccess, AFileShorterThanItsRecordIsAFailure) {
  // QUJD is complete base64 for ABC, so the failure comes from the 4 missing bytes and not from
  // bad encoding.
  MimeData src = FileWith("short", "QUJD");
  src.size = 8;
  for (const uint32_t encoding : {kEncoding7Bit, kEncodingBase64, kEncodingQuotedPrintable}) {
    src.kind = encoding;
    EXPECT_EQ(IntoMemory([&](MimeData* out) { return mimeCteDecode(out, &src); }).result,
              kErrFailed);
  }
}

TEST_F(DataAccess, SearchesFindWhatStraddlesTheCache) {
  // The second key starts at 6 + (at - 8) + 2 = at, so its line break and name slide over the
  // cache edge from one side to the other.
  for (uint32_t at = kCacheSize - 6; at <= kCacheSize + 2; ++at) {
    const std::string data = "x\nKey:" + std::string(at - 8, '.') + "\r\nKEY: \t1";
    ForEachPlace(data, [&](MimeData src) {
      MimeDataAccess ctx;
      ASSERT_EQ(mimeDataAccessOpen(&ctx, nullptr, &src), kOk);
      uint32_t position = 0;
      // The exact Key: follows a bare LF, which does not start a line here, and KEY: differs in
      // case.
      EXPECT_EQ(searchBolSrc(&position, &ctx, "Key:"), kErrFailed);
      EXPECT_EQ(searchBolSrc(&position, &ctx, ""), kErrFailed);
      EXPECT_EQ(searchBolSrc(&position, &ctx, "To:"), kErrFailed);
      EXPECT_EQ(searchBolSrcNoCase(&position, &ctx, "Key:"), kOk);
      EXPECT_EQ(position, at);
      EXPECT_EQ(searchSrc(&position, &ctx, data.substr(3)), kOk);
      EXPECT_EQ(position, 3);
      // Searches leave the read position where it was, while the seeks and skips below move it.
      EXPECT_EQ(seekSrc(&ctx, 0, SeekOrigin::kCurrent), 0);
      EXPECT_EQ(seekNextLineSrc(&ctx), kOk);
      EXPECT_EQ(seekNextLineSrc(&ctx), kErrFailed);
      EXPECT_EQ(skipToCharsSrc(&ctx, kBlanks), 4);
      EXPECT_EQ(skipSpaceSrc(&ctx), 2);
      // The last byte, 1, is in the set, and skipping up to the end of the data counts as failure.
      EXPECT_EQ(skipCharsSrc(&ctx, "01"), kErrFailed);
    });
  }
}

TEST_F(DataAccess, ReferenceModeNeverOpensTheFileForWriting) {
  const std::string text = "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nx\r\n--b--";
  const MimeData msg = FileWith("message", text);
  test::Faults faults;
  faults.Watch(test::Call::kFileOpen);
  const std::string same_path = msg.path();
  // With the message's own path, the output record becomes a reference to a range of that file,
  // and no bytes are written.
  MimeData out = FileData(same_path.c_str());
  EXPECT_EQ(mimeGetHeader(&out, &msg), kOk);
  EXPECT_EQ(mimeGetField(&out, &msg, "content-type", kFirstField), kOk);
  EXPECT_EQ(mimeGetAddress(&out, &msg, 0), kOk);
  EXPECT_EQ(mimeGetPart(&out, &msg, 0), kOk);
  EXPECT_EQ(Contents(out), "\r\nx");
  EXPECT_THAT(faults.Seen(test::Call::kFileOpen), testing::Each(platform::kOpenRead));
  EXPECT_EQ(Contents(msg), text);
}

// At 65535 characters mimeStrlen fails but mimeWcslen answers 0, so callers cannot test both the
// same way.
TEST(HeaderStrings, LengthsAreBounded) {
  EXPECT_EQ(mimeStrlen(std::string(65534, 'x').c_str()), 65534);
  EXPECT_EQ(mimeStrlen(std::string(65535, 'x').c_str()), kErrFailed);
  EXPECT_EQ(mimeWcslen(std::u16string(65535, u'x').c_str()), 0);
  EXPECT_EQ(mimeWcslen(nullptr), kErrFailed);
}

}  // namespace
}  // namespace orv::mime
