// The code sets of the MIME library. MimeData::kind holds a code of any of the first three.
#pragma once

#include <cstdint>

namespace orv::mime {

enum MimeTransferEncoding : uint32_t {
  kEncoding7Bit = 0,
  kEncoding8Bit = 1,
  kEncodingBinary = 2,
  kEncodingBase64 = 3,
  kEncodingQuotedPrintable = 6,
  kEncodingUuencode = 8,
  kEncodingPercent = 9,  // The %XX octets of RFC 2231. No field can name it.
};

enum MimeContentType : uint32_t {
  kTypeTextPlain = 0x1001,
  kTypeTextHtml = 0x1002,
  kTypeImageJpeg = 0x1003,
  kTypeImageGif = 0x1004,
  kTypeImagePng = 0x1005,
  kTypeImageBmp = 0x1006,
  kTypeOctetStream = 0x1007,
  kTypeMultipartMixed = 0x2001,
  kTypeMultipartAlternative = 0x2002,
  kTypeMultipartRelated = 0x2006,
  kTypeMultipartOther = 0x2007,  // Parallel, digest and report.
};

constexpr bool IsMultipart(MimeContentType type) { return (type & 0x2000U) != 0; }
constexpr bool IsText(MimeContentType type) {
  return type == kTypeTextPlain || type == kTypeTextHtml;
}

// What a message is built from.
enum MimeBlockKind : uint32_t {
  kBlockMessage = 0x4001,
  kBlockHeader = 0x4002,
  kBlockReadyPart = 0x4004,  // Header lines and body, copied as they are.
  kBlockText = 0x8001,
  kBlockJpeg = 0x8002,
  kBlockGif = 0x8003,
  kBlockPng = 0x8004,
  kBlockOtherImage = 0x8005,  // Sent like kBlockOctetStream.
  kBlockOctetStream = 0x8006,
};

enum MimeCharset : uint32_t {
  kCharsetNone = 0,
  kCharsetUcs2 = 1,  // 16-bit units, little-endian.
  kCharsetUtf8 = 2,
  kCharsetModifiedUtf7 = 6,  // RFC 3501. No field can name it.
  kCharsetIso2022Jp = 7,
  kCharsetShiftJis = 8,
  kCharsetUsAscii = 11,
  kCharsetIso8859_1 = 12,
  kCharsetIso8859_2 = 13,
  kCharsetIso8859_3 = 14,
  kCharsetIso8859_4 = 15,
  kCharsetIso8859_5 = 16,
  kCharsetIso8859_6 = 17,
  kCharsetIso8859_7 = 18,
  kCharsetIso8859_8 = 19,
  kCharsetIso8859_9 = 20,
  kCharsetIso8859_10 = 21,
  kCharsetWindows1251 = 23,
  kCharsetWindows1252 = 24,
  kCharsetEucKr = 30,
  kCharsetKsC5601 = 31,
  kCharsetGb2312 = 33,
  kCharsetBig5 = 34,
  kCharsetCp932 = 35,
};

}  // namespace orv::mime
