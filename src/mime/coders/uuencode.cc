/*
 * Decodes uuencoded lines into the destination. mimeUuDecode fixes where the input ends and steps
 * over a begin line, then DecodeLines reads the length character at the front of each line and has
 * DecodeLine turn the rest into that many bytes. A length of 0 or the end of the input stops the
 * loop.
 */
#include "mime/coders/uuencode.h"

#include <algorithm>
#include <array>

#include "mime/access/search.h"
#include "mime/coders/base64_alphabet.h"
#include "mime/coders/coder.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxLineBytes = 45;
constexpr uint32_t kMaxLineCharacters = 1 + kMaxLineBytes / kGroupBytes * kGroupCharacters;
constexpr uint32_t kMinSizeWithHeader = 11;

// A space and a grave accent both mean 0, and 'M' means 45, the longest line. A character below
// the space wraps round to a large value, which DecodeLines rejects as a length.
constexpr uint32_t ValueOf(char character) {
  return character == '`' ? 0 : static_cast<uint8_t>(character - ' ');
}

// Decodes `count` bytes from the first line of `text`. Answers the characters used; 0 if too few.
size_t DecodeLine(std::string_view text, uint32_t count, DataSink& dst) {
  text = text.substr(0, text.find_first_of(kCrLf));
  std::array<char, kMaxLineBytes> bytes;
  size_t used = 0;
  uint32_t bits = 0;
  uint32_t bit_count = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Two characters give 12 bits for the first byte and leave 4 for the next, so three bytes use
    // four characters.
    for (; bit_count < 8; bit_count += 6) {
      if (used == text.size()) return 0;
      bits = bits << 6 | (ValueOf(text[used++]) & 0x3F);
    }
    bit_count -= 8;
    bytes[i] = static_cast<char>(bits >> bit_count);
  }
  dst.Put({bytes.data(), count});
  // Most encoders fill the last group up; the filling is no length character.
  return std::min(text.size(), (used + kGroupCharacters - 1) / kGroupCharacters * kGroupCharacters);
}

int32_t DecodeLines(MimeDataAccess& ctx, uint32_t end) {
  DataSource& src = ctx.src;
  while (ctx.dst.ok() && skipCharsSrc(&ctx, kCrLf) >= 0 && src.position() < end) {
    const uint32_t wanted = std::min(kMaxLineCharacters, end - src.position());
    const std::string_view line = src.Peek(wanted).substr(0, wanted);
    const uint32_t count = line.empty() ? 0 : ValueOf(line.front());
    if (count == 0) break;
    if (count > kMaxLineBytes) return kErrInvalid;
    const size_t used = DecodeLine(line.substr(1), count, ctx.dst);
    if (used == 0) return kErrInvalid;
    src.Skip(1 + used);
  }
  return ctx.Status(kErrOutputIncomplete);
}

}  // namespace

int32_t mimeUuDecode(uint32_t* out, MimeDataAccess* ctx, uint32_t n) {
  if (n < kGroupCharacters) return kErrInvalid;
  // Taken before the begin line is skipped, so that line counts towards `n`.
  const uint32_t end = ctx->src.position() + InputSize(ctx->src, n);
  return RunCoder(out, *ctx, [&] {
    if (n >= kMinSizeWithHeader && SourceStartsWith(ctx->src, "begin")) skipToCharsSrc(ctx, kCrLf);
    return DecodeLines(*ctx, end);
  });
}

}  // namespace orv::mime
