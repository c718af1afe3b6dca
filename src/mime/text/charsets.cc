#include "mime/text/charsets.h"

#include <array>
#include <cstring>
#include <string_view>

#include "mime/log.h"
#include "mime/result.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

// A charset's row is its code less one.
constexpr auto kCharsets = [] {
  std::array<CharsetRow, kCharsetCp932> rows;
  const auto row = [&](MimeCharset code) -> CharsetRow& { return rows[code - 1]; };
  row(kCharsetUcs2) = {"UCS-2"};
  row(kCharsetUtf8) = {"UTF-8", u"UTF-8"};
  row(kCharsetIso2022Jp) = {"ISO-2022-JP", u"ISO-2022-JP", kEncoding7Bit};
  row(kCharsetShiftJis) = {"Shift_JIS"};
  row(kCharsetUsAscii) = {"US-ASCII", u"US-ASCII", kEncoding7Bit};
  row(kCharsetIso8859_1) = {"ISO-8859-1", u"ISO-8859-1"};
  row(kCharsetIso8859_2) = {"ISO-8859-2"};
  row(kCharsetIso8859_3) = {"ISO-8859-3"};
  row(kCharsetIso8859_4) = {"ISO-8859-4"};
  row(kCharsetIso8859_5) = {"ISO-8859-5"};
  row(kCharsetIso8859_6) = {"ISO-8859-6"};
  row(kCharsetIso8859_7) = {"ISO-8859-7"};
  row(kCharsetIso8859_8) = {"ISO-8859-8"};
  row(kCharsetIso8859_9) = {"ISO-8859-9"};
  row(kCharsetIso8859_10) = {"ISO-8859-10"};
  row(kCharsetWindows1251) = {"Windows-1251"};
  row(kCharsetWindows1252) = {"Windows-1252"};
  row(kCharsetEucKr) = {"EUC-KR"};
  row(kCharsetKsC5601) = {"KS_C_5601-1987"};
  row(kCharsetGb2312) = {"GB2312"};
  row(kCharsetBig5) = {"BIG5"};
  row(kCharsetCp932) = {"CP932"};
  return rows;
}();

constinit MimeCharset send_charset = kCharsetUtf8;

}  // namespace

uint32_t getCharacterEncodingIndex(MimeCharset code) {
  return code == kCharsetNone || code > kCharsets.size() ? 0 : code - 1;
}

const CharsetRow& CharsetRowOf(MimeCharset code) {
  return kCharsets[getCharacterEncodingIndex(code)];
}

int32_t getCharacterEncodingCode(MimeCharset* code, const char* name, uint32_t length) {
  if (code == nullptr || name == nullptr) {
    return Fail(kCct, kErrInvalid, "getCharacterEncodingCode : charset str null");
  }
  if (length == 0) length = static_cast<uint32_t>(mimeStrlen(name));
  if (length == 0 || length > kMaxNameLength) {
    return Fail(kCct, kErrInvalid, "getCharacterEncodingCode : charset error");
  }
  const std::string_view value(name, strnlen(name, length));
  for (uint32_t index = 0; index < kCharsets.size() && !value.empty(); ++index) {
    const std::string_view known = kCharsets[index].name;
    // A name that ends before `length` is compared with its terminator.
    if (NameBeginsWith(known, value) && (value.size() == length || value.size() == known.size())) {
      *code = static_cast<MimeCharset>(index + 1);
      return kOk;
    }
  }
  return Fail(kCct, kErrFailed, "getCharacterEncodingCode : chrset str => %s", value);
}

int32_t getCharacterEncodingCodeStr(MimeCharset* code, const char* name) {
  return getCharacterEncodingCode(code, name, 0);
}

MimeCharset SendCharset() { return send_charset; }

int32_t mimeSetSendCharacterEncoding(MimeCharset code) {
  if (code == kCharsetNone) code = kCharsetUtf8;
  if (CharsetRowOf(code).send_name == nullptr) {
    return Fail(kCct, kErrFailed, "mimeSetSendMassageCharEncoding : disable character encoding %d",
                code);
  }
  send_charset = code;
  return Warn(kOk, "mimeSetSendMassageCharEncoding : set character encoding");
}

int32_t mimeSetSendMassageCharEncoding(const char* name) {
  MimeCharset code = kCharsetNone;
  if (name != nullptr && getCharacterEncodingCodeStr(&code, name) != kOk) {
    return Fail(kCct, kErrFailed,
                "mimeSetSendMassageCharEncoding : getCharacterEncodingCode error (%s)", name);
  }
  if (mimeSetSendCharacterEncoding(code) != kOk) {
    return Fail(kCct, kErrFailed,
                "mimeSetSendMassageCharEncoding : mimeSetSendCharacterEncoding error ");
  }
  return kOk;
}

}  // namespace orv::mime
