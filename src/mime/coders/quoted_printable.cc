/*
 * Encodes to quoted-printable text, and decodes it together with two related forms. The encoder
 * goes byte by byte and carries the column from one EncodeByte call to the next, which is what
 * places the soft line breaks. The decoders share mimeQpDecodeCore and differ in the escape
 * character and in whether an underscore becomes a space. That function copies plain runs whole
 * and leaves what follows an escape to DecodeEscape.
 */
#include "mime/coders/quoted_printable.h"

#include <array>

#include "mime/coders/coder.h"

namespace orv::mime {
namespace {

constexpr uint32_t kSoftBreakColumn = 75;
constexpr std::string_view kSoftBreak = "=\r\n";
constexpr uint32_t kEscapeLength = 3;

constexpr bool NeedsEscape(int byte) {
  if (byte == '\r' || byte == '\n') return false;
  return byte < ' ' || byte > 0x7F || byte == '=' || byte == '?' || byte == '_';
}

// Writes `byte` on a line that has reached `column`, and answers the new column.
uint32_t EncodeByte(DataSink& dst, int byte, uint32_t column) {
  if (!NeedsEscape(byte)) {
    dst.Put(static_cast<char>(byte));
    return byte == '\r' || byte == '\n' ? 0 : column + 1;
  }
  // A break must not split an escape. At column 72 the escape fits and ends at 75; at 73 the break
  // goes first. The = of a break is thus at most the 76th character.
  if (column + kEscapeLength > kSoftBreakColumn) {
    dst.Put(kSoftBreak);
    column = 0;
  }
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const std::array<char, kEscapeLength> escape = {'=', kDigits[byte >> 4], kDigits[byte & 0xF]};
  dst.Put({escape.data(), escape.size()});
  return column + kEscapeLength;
}

// Takes both cases without a check: 'A' and 'a' have 1 in their low three bits, which gives 10,
// and '7' keeps its low four bits, 7.
constexpr int DigitValue(int digit) { return digit < 'A' ? digit & 0xF : (digit & 7) + 9; }

// Decodes what follows an escape character.
void DecodeEscape(MimeDataAccess& ctx) {
  const int high = ctx.src.Take();
  const int low = ctx.src.Take();
  // Nothing is written for a soft break, or for an escape that the end of the data cuts short.
  if (low == DataSource::kEnd || (high == '\r' && low == '\n')) return;
  ctx.dst.Put(static_cast<char>(DigitValue(high) << 4 | DigitValue(low)));
}

int32_t mimeQpDecodeCore(uint32_t* out, MimeDataAccess* ctx, char escape,
                         bool underscore_is_space) {
  const auto is_special = [=](char c) { return c == escape || (underscore_is_space && c == '_'); };
  return RunCoder(out, *ctx, [&] {
    for (auto text = ctx->src.Peek(); !text.empty() && ctx->dst.ok(); text = ctx->src.Peek()) {
      const size_t plain = std::find_if(text.begin(), text.end(), is_special) - text.begin();
      if (plain > 0) {
        ctx->dst.Put(text.substr(0, plain));
        ctx->src.Skip(plain);
      } else if (ctx->src.Take() == escape) {
        DecodeEscape(*ctx);
      } else {
        ctx->dst.Put(' ');
      }
    }
    return ctx->Status(kErrOutputIncomplete);
  });
}

}  // namespace

int32_t mimeQpEncode(uint32_t* out, MimeDataAccess* ctx) {
  return RunCoder(out, *ctx, [&] {
    uint32_t column = 0;
    while (ctx->dst.ok() && ctx->src.Look() != DataSource::kEnd) {
      column = EncodeByte(ctx->dst, ctx->src.Take(), column);
      if (column == kSoftBreakColumn) {
        ctx->dst.Put(kSoftBreak);
        column = 0;
      }
    }
    return ctx->Status();
  });
}

int32_t mimeQpDecode(uint32_t* out, MimeDataAccess* ctx) {
  return mimeQpDecodeCore(out, ctx, '=', false);
}

int32_t mimeQDecode(uint32_t* out, MimeDataAccess* ctx) {
  return mimeQpDecodeCore(out, ctx, '=', true);
}

int32_t mimePercentDecode(uint32_t* out, MimeDataAccess* ctx) {
  return mimeQpDecodeCore(out, ctx, '%', false);
}

}  // namespace orv::mime
