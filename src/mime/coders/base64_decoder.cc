#include <algorithm>
#include <array>

#include "mime/coders/base64.h"
#include "mime/coders/base64_alphabet.h"
#include "mime/coders/coder.h"
#include "mime/log.h"

namespace orv::mime {
namespace {

constexpr uint32_t kBlockCharacters = 4096;
constexpr uint32_t kBlockBytes = kBlockCharacters / kGroupCharacters * kGroupBytes;
constexpr uint32_t kMaxValue = 0x3F;

constexpr bool IsLineBreak(char character) { return character == '\r' || character == '\n'; }

// Decodes line breaks and groups of four data characters from the front of `text`, which shrinks,
// while the output is short of `limit`. Answers the end of the output.
char* DecodePlainGroups(const Base64Alphabet& alphabet, std::string_view& text, char* out,
                        const char* limit) {
  const char* in = text.data();
  const char* const end = in + text.size();
  while (end - in >= kGroupCharacters && out < limit) {
    const uint32_t a = alphabet.ValueOf(in[0]);
    const uint32_t b = alphabet.ValueOf(in[1]);
    const uint32_t c = alphabet.ValueOf(in[2]);
    const uint32_t d = alphabet.ValueOf(in[3]);
    if ((a | b | c | d) > kMaxValue) [[unlikely]] {
      if (!IsLineBreak(*in)) break;
      ++in;
      continue;
    }
    const uint32_t bits = a << 18 | b << 12 | c << 6 | d;
    out[0] = static_cast<char>(bits >> 16);
    out[1] = static_cast<char>(bits >> 8);
    out[2] = static_cast<char>(bits);
    in += kGroupCharacters;
    out += kGroupBytes;
  }
  text = {in, end};
  return out;
}

// Decodes a group with padding; one of fewer than four characters is filled up with it. Answers
// the end of the output, or null for a bad group.
char* DecodeAnyGroup(const Base64Alphabet& alphabet, std::string_view text, char* out) {
  std::array<char, kGroupCharacters> group;
  group.fill(kBase64Padding);
  text.copy(group.data(), group.size());
  uint32_t bits = 0;
  for (size_t i = 0; i < group.size(); ++i) {
    const uint32_t value = i >= 2 && group[i] == kBase64Padding ? 0 : alphabet.ValueOf(group[i]);
    if (value > kMaxValue) {
      const auto [a, b, c, d] = group;
      if (text.size() < group.size()) {
        LogError(kBase64, "_base64Decode : decode error , %02x%02x%02x%02x", a, b, c, d);
      } else {
        LogError(kBase64, "_base64Decode : decode error , %c%c%c%c(0x%02x 0x%02x 0x%02x 0x%02x)", a,
                 b, c, d, a, b, c, d);
      }
      return nullptr;
    }
    bits = bits << 6 | value;
  }
  *out++ = static_cast<char>(bits >> 16);
  if (group[2] == kBase64Padding) return out;
  *out++ = static_cast<char>(bits >> 8);
  if (group[3] != kBase64Padding) *out++ = static_cast<char>(bits);
  return out;
}

// Decodes from the front of `text`, which shrinks, until `budget` bytes are written. A partial
// group stays in `text` unless it is the `last` of all. False at a bad group.
bool DecodeBlock(const Base64Alphabet& alphabet, std::string_view& text, bool last, uint32_t budget,
                 DataSink& dst) {
  std::array<char, kBlockBytes + kBase64Overshoot> block;
  char* end = block.data();
  const char* const limit = end + std::min(budget, kBlockBytes);
  bool valid = true;
  while (valid) {
    end = DecodePlainGroups(alphabet, text, end, limit);
    if (end >= limit || text.empty() || (text.size() < kGroupCharacters && !last)) break;
    if (IsLineBreak(text.front())) {
      text.remove_prefix(1);
    } else if (char* const group_end = DecodeAnyGroup(alphabet, text, end)) {
      end = group_end;
      text.remove_prefix(std::min<size_t>(kGroupCharacters, text.size()));
    } else {
      valid = false;
    }
  }
  dst.Put({block.data(), end});
  return valid;
}

// Decodes up to `left` source bytes, which it counts down, until `budget` bytes are written.
int32_t DecodeGroups(MimeDataAccess& ctx, const Base64Alphabet& alphabet, uint32_t& left,
                     uint32_t budget) {
  const uint32_t before = ctx.dst.written();
  for (uint32_t done = 0; left > 0 && done < budget; done = ctx.dst.written() - before) {
    std::string_view text = ctx.src.Peek(kGroupCharacters).substr(0, left);
    const size_t offered = text.size();
    const bool valid = DecodeBlock(alphabet, text, offered == left, budget - done, ctx.dst);
    ctx.src.Skip(offered - text.size());
    left -= offered - text.size();
    const int32_t status = ctx.Status(kErrOutputIncomplete);
    if (status == kErrOutputIncomplete) LogError(kBase64, "_base64Decode : buffer overflow");
    if (status != kOk) return status;
    if (!valid) return kErrInvalid;
  }
  return kOk;
}

int32_t _base64Decode(uint32_t* out, MimeDataAccess* ctx, uint32_t n,
                      const Base64Alphabet& alphabet) {
  uint32_t left = InputSize(ctx->src, n);
  return RunCoder(out, *ctx, [&] { return DecodeGroups(*ctx, alphabet, left, UINT32_MAX); });
}

}  // namespace

int32_t base64Decode(uint32_t* out, MimeDataAccess* ctx, uint32_t n) {
  return _base64Decode(out, ctx, n, kStandardAlphabet);
}

int32_t mbase64Decode(uint32_t* out, MimeDataAccess* ctx, uint32_t n) {
  return _base64Decode(out, ctx, n, kModifiedAlphabet);
}

int32_t mbase64DecodedSize(uint32_t* out, const MimeData* src, uint32_t n) {
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, src) != kOk) return kErrFailed;
  return mbase64Decode(out, &ctx, n);
}

int32_t base64DecodeForLongpart(uint32_t* budget, uint32_t* src_left, MimeDataAccess* ctx) {
  if (*src_left == 0) {
    *budget = 0;
    return Warn(kOk, "base64DecodeForLongpart : src size zero");
  }
  if (*budget == 0) return kErrFailed;
  *src_left = InputSize(ctx->src, *src_left);
  return RunCoder(budget, *ctx,
                  [&] { return DecodeGroups(*ctx, kStandardAlphabet, *src_left, *budget); });
}

}  // namespace orv::mime
