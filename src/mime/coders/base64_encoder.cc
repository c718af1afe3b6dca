/*
 * Turns bytes into base64 text, in the standard or the modified alphabet, as one unbroken run or
 * in lines. The three entry points differ only in the alphabet and the line_breaks flag they hand
 * to _base64Encode, which moves the input through a stack buffer one block at a time. EncodeBlock
 * fills that buffer, using EncodeGroups for whole groups and EncodeRemainder for the bytes left at
 * the end. The block size must stay a multiple of the group and the line, or padding and short
 * lines would appear in mid-output.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "mime/coders/base64.h"
#include "mime/coders/base64_alphabet.h"
#include "mime/coders/coder.h"
#include "mime/log.h"

namespace orv::mime {
namespace {

// Nineteen groups make a line of 76 characters from 57 bytes, and 48 such lines take 2736 bytes of
// input per block. Block has room for a CR LF after each line, so the form without breaks fits as
// well.
constexpr uint32_t kGroupsPerLine = 19;
constexpr uint32_t kLineBytes = kGroupsPerLine * kGroupBytes;
constexpr uint32_t kLinesPerBlock = 48;
constexpr uint32_t kBlockBytes = kLinesPerBlock * kLineBytes;
using Block = std::array<char, kLinesPerBlock*(kGroupsPerLine* kGroupCharacters + kCrLf.size())>;

// The two characters for each value of twelve bits: half the look-ups of a plain alphabet.
template <const Base64Alphabet& kAlphabet>
constexpr auto kPairs = [] {
  std::array<std::array<char, 2>, 1 << 12> pairs = {};
  // The upper six bits choose the first character and the lower six the second: for 0x041 both are
  // the character of value 1.
  for (size_t bits = 0; bits < pairs.size(); ++bits) {
    pairs[bits] = {kAlphabet.characters[bits >> 6], kAlphabet.characters[bits & 0x3F]};
  }
  return pairs;
}();

// Encodes the whole groups of `bytes`. Answers the end of the output.
template <const Base64Alphabet& kAlphabet>
char* EncodeGroups(std::string_view bytes, char* out) {
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t groups = bytes.size() / kGroupBytes; groups > 0; --groups) {
    const uint32_t bits = in[0] << 16 | in[1] << 8 | in[2];
    std::memcpy(out, kPairs<kAlphabet>[bits >> 12].data(), 2);
    std::memcpy(out + 2, kPairs<kAlphabet>[bits & 0xFFF].data(), 2);
    in += kGroupBytes;
    out += kGroupCharacters;
  }
  return out;
}

// Encodes the one or two bytes that follow the whole groups of `bytes`, if there are any.
template <const Base64Alphabet& kAlphabet>
char* EncodeRemainder(std::string_view bytes, char* out) {
  const size_t count = bytes.size() % kGroupBytes;
  if (count == 0) return out;
  std::array<char, kGroupBytes> group = {};
  bytes.copy(group.data(), count, bytes.size() - count);
  char* const group_end = EncodeGroups<kAlphabet>({group.data(), group.size()}, out);
  // One byte gives two characters of data and two bytes give three; the zeros in `group` supply
  // the missing low bits. The rest of the four is padding, which an unpadded alphabet leaves
  // beyond the returned end.
  char* const data_end = out + count + 1;
  std::fill(data_end, group_end, kBase64Padding);
  return kAlphabet.padded ? group_end : data_end;
}

// Every block but the last is whole lines, so nothing carries over from one to the next.
template <const Base64Alphabet& kAlphabet>
std::string_view EncodeBlock(std::string_view bytes, bool line_breaks, Block& block) {
  char* end = block.data();
  // A break follows each full line, even the last: 57 bytes end in CR LF, but 58 bytes end in a
  // short line without one.
  for (; line_breaks && bytes.size() >= kLineBytes; bytes.remove_prefix(kLineBytes)) {
    end = EncodeGroups<kAlphabet>(bytes.substr(0, kLineBytes), end);
    end += kCrLf.copy(end, kCrLf.size());
  }
  end = EncodeRemainder<kAlphabet>(bytes, EncodeGroups<kAlphabet>(bytes, end));
  return {block.data(), end};
}

template <const Base64Alphabet& kAlphabet>
int32_t _base64Encode(uint32_t* out, MimeDataAccess* ctx, uint32_t n, bool line_breaks) {
  return RunCoder(out, *ctx, [&] {
    Block block;
    for (uint32_t left = InputSize(ctx->src, n); left > 0 && ctx->Status() == kOk;) {
      const uint32_t count = std::min(left, kBlockBytes);
      const std::string_view bytes = ctx->src.Peek(count).substr(0, count);
      ctx->dst.Put(EncodeBlock<kAlphabet>(bytes, line_breaks, block));
      ctx->src.Skip(count);
      left -= count;
    }
    const int32_t result = ctx->dst.status();
    if (result == kErrFailed) LogError(kBase64, "_base64Encode : write error");
    if (result == kErrOutputFull) LogError(kBase64, "_base64Encode : output buffer overflow");
    return result;
  });
}

}  // namespace

int32_t base64Encode(uint32_t* out, MimeDataAccess* ctx, uint32_t n) {
  return _base64Encode<kStandardAlphabet>(out, ctx, n, false);
}

int32_t base64EncodeLines(uint32_t* out, MimeDataAccess* ctx, uint32_t n) {
  return _base64Encode<kStandardAlphabet>(out, ctx, n, true);
}

int32_t mbase64Encode(uint32_t* out, MimeDataAccess* ctx, uint32_t n) {
  return _base64Encode<kModifiedAlphabet>(out, ctx, n, false);
}

}  // namespace orv::mime
