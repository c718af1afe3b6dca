#include "mime/header/encoded_words.h"

#include <array>
#include <optional>

#include "mime/access/search.h"
#include "mime/coders/base64.h"
#include "mime/coders/quoted_printable.h"
#include "mime/log.h"
#include "mime/text/charsets.h"
#include "mime/text/conversion.h"
#include "oyl/text/ascii.h"

namespace orv::mime {
namespace {

constexpr std::string_view kWordStart = "=?";
constexpr std::string_view kWordEnd = "?=";
constexpr size_t kLetterSize = 3;  // As in "?B?".
constexpr size_t kMaxEncodedSize = 1024;
constexpr size_t kMaxDecodedSize = 255;
constexpr size_t kMaxWordSize =
    kWordStart.size() + kMaxCharsetNameSize + kLetterSize + kMaxEncodedSize + kWordEnd.size();

// No charset makes more than one unit of a byte.
using WordText = std::array<char16_t, kMaxDecodedSize + 1>;

struct WordHead {
  MimeCharset charset = kCharsetNone;
  bool base64 = false;
  size_t size = 0;
};

// Reads "=?charset?letter?" from the front of `word`.
std::optional<WordHead> ParseHead(std::string_view word) {
  word.remove_prefix(kWordStart.size());
  const size_t name_size = word.find('?');
  if (name_size == 0 || name_size > kMaxCharsetNameSize) return std::nullopt;
  const std::string_view letter = word.substr(name_size, kLetterSize);
  WordHead head = {.base64 = oyl::EqualsIgnoringCase(letter, "?B?"),
                   .size = kWordStart.size() + name_size + kLetterSize};
  if (!head.base64 && !oyl::EqualsIgnoringCase(letter, "?Q?")) return std::nullopt;
  if (getCharacterEncodingCode(&head.charset, word.data(), name_size) != kOk) return std::nullopt;
  return head;
}

// The text of a word, which lies in `buffer`. Empty when the word cannot be decoded.
std::optional<std::u16string_view> DecodeWord(const WordHead& head, std::string_view encoded,
                                              WordText& buffer) {
  std::array<char, kMaxDecodedSize> bytes;
  const MimeData src = MemorySource(encoded);
  MimeData decoded = MemoryDestination(bytes.data(), bytes.size());
  MimeDataAccess ctx;
  int32_t result = mimeDataAccessOpen(&ctx, &decoded, &src);
  if (result == kOk) {
    result = head.base64 ? base64Decode(&decoded.size, &ctx, 0) : mimeQDecode(&decoded.size, &ctx);
  }
  if (result == kErrOutputIncomplete) {
    LogError(kMimeApi, "mimeDecodeHeader : decoded data size over %d", kMaxDecodedSize);
    return std::nullopt;
  }
  if (result != kOk) {
    LogError(kMimeApi, "mimeDecodeHeader : decode error (%d)", result);
    return std::nullopt;
  }
  MimeData text = MemoryDestination(buffer.data(), sizeof buffer);
  if (ConvertToUcs2(text, decoded.view(), head.charset) != kOk) {
    LogError(kMimeApi, "mimeDecodeHeader : mimeCctEncode error");
    return std::nullopt;
  }
  return std::u16string_view(buffer.data(), text.size / sizeof(char16_t));
}

class HeaderDecoder {
 public:
  explicit HeaderDecoder(MimeDataAccess& ctx) : src_(ctx.src), dst_(ctx.dst) {}

  // kOk, whether the output fitted or not, or kErrInvalid.
  int32_t Run() {
    for (auto ahead = Ahead(); !ahead.empty() && dst_.ok(); ahead = Ahead()) {
      if (ahead.starts_with(kWordStart)) {
        if (!TakeWord(ahead)) {
          return Fail(kMimeApi, kErrInvalid, "mimeDecodeHeader : encoded data invalid");
        }
      } else if (ahead.starts_with("\r\n ") || ahead.starts_with("\r\n\t")) {
        src_.Skip(kCrLf.size());
        in_text_ = false;
      } else {
        PutPlain(src_.Take());
      }
    }
    return kOk;
  }

 private:
  std::string_view Ahead() { return src_.Peek(kMaxWordSize).substr(0, kMaxWordSize); }

  // Decodes the word at the front of `ahead`, or passes its "=?" on as text. False for a word with
  // a line break inside.
  bool TakeWord(std::string_view ahead) {
    if (const std::optional<WordHead> head = ParseHead(ahead)) {
      const size_t end = ahead.find(kWordEnd, head->size);
      const std::string_view encoded = ahead.substr(0, end).substr(head->size);
      if (encoded.find(kCrLf) != std::string_view::npos) return false;
      WordText buffer;
      if (encoded.size() > kMaxEncodedSize) {
        LogError(kMimeApi, "mimeDecodeHeader : encode-header len over %d", kMaxEncodedSize);
      } else if (end != std::string_view::npos && PutWord(DecodeWord(*head, encoded, buffer))) {
        src_.Skip(end + kWordEnd.size());
        return true;
      }
    }
    for (const char c : kWordStart) PutPlain(c);
    src_.Skip(kWordStart.size());
    return true;
  }

  bool PutWord(std::optional<std::u16string_view> text) {
    if (!text) return false;
    if (after_word_) pending_spaces_ = 0;
    PutPendingSpaces();
    if (!dst_.PutUcs2(*text)) LogWarning("mimeDecodeHeader : output data incomplete");
    after_word_ = true;
    in_text_ = false;
    return true;
  }

  void PutPlain(int byte) {
    if (IsBlank(byte)) {
      ++pending_spaces_;
      if (in_text_) PutPendingSpaces();
    } else if (byte > ' ') {
      PutPendingSpaces();
      dst_.PutUcs2(static_cast<char16_t>(byte));
      after_word_ = false;
      in_text_ = true;
    }
  }

  void PutPendingSpaces() {
    for (; pending_spaces_ > 0; --pending_spaces_) dst_.PutUcs2(u' ');
  }

  DataSource& src_;
  DataSink& dst_;
  // Blanks that follow a word or a fold wait to see what comes after them.
  uint32_t pending_spaces_ = 0;
  bool in_text_ = false;
  bool after_word_ = false;
};

}  // namespace

int32_t mimeDecodeHeader(MimeData* out, const MimeData* in) {
  if (out == nullptr) return kErrNullDestination;
  if (in == nullptr) return kErrNullSource;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, out, in) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeHeader : data access error");
  }
  StartCaches(ctx);
  out->charset = kCharsetUcs2;
  int32_t result = HeaderDecoder(ctx).Run();
  const uint32_t text_size = ctx.dst.written();
  ctx.dst.PutUcs2(u'\0');
  if (result == kOk) result = ctx.Status(kErrOutputIncomplete);
  if (result == kErrNoMemory) LogError(kMimeApi, "mimeDecodeHeader : malloc error");
  if (result == kErrOutputIncomplete) LogWarning("mimeDecodeHeader : output buffer overflow");
  result = FinishOutput(ctx, *out, result);
  out->size = text_size;
  return result;
}

}  // namespace orv::mime
