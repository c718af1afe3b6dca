// Conversions on strings of bytes, through blocks of exactly their size so that the address
// sanitizer sees any access outside them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"
#include "charset/loop/converter.h"

namespace orv::charset {

using namespace std::string_literals;

// The bytes of a text in host order.
inline std::string Bytes(std::u16string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}
inline std::string Bytes(std::u32string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char32_t)};
}

// Converters count in units of their own form, so the size comes from the conversion's reader and
// tests need to name only the conversion.
inline size_t SourceUnit(Conversion conversion) {
  return UnitSize(ConverterOf(conversion).reader.form);
}
inline size_t OutputUnit(Conversion conversion) {
  return UnitSize(ConverterOf(conversion).writer.form);
}

// A context with an error record, started for Unicode or bound to a codec.
struct Context : UcsContext {
  using SetUp = CesCodecDescriptor* (*)(CesCodecDescriptor*);

  Context() { Started(UcsContextInit(this)); }
  explicit Context(const CesSbcsCodec* single_byte) {
    Started(CesBindSbcsCodec(this, single_byte));
  }
  // The set-up function fills this object's own descriptor, and the profile it leaves there
  // decides which of the two binders applies.
  explicit Context(SetUp set_up) {
    set_up(&descriptor);
    Started(descriptor.profile != nullptr ? CesBindIso2022JpCodec(this, &descriptor)
                                          : CesBindCodec(this, &descriptor));
  }
  // A copy's error_record would still point into the object it was copied from, and so could a
  // bound descriptor.
  Context(const Context&) = delete;

  void Started(CesErrorCode code) {
    EXPECT_EQ(code, 0);
    // This comes after the start or bind, because UcsContextInit sets the pointer to null.
    error_record = &record;
  }

  CesCodecDescriptor descriptor;
  UcsErrorRecord record = {};
};

struct Result {
  CesErrorCode code;
  uint32_t consumed;
  std::string output;

  friend bool operator==(const Result&, const Result&) = default;
  friend void PrintTo(const Result& result, std::ostream* out) {
    *out << std::hex << result.code << std::dec << ", consumed " << result.consumed << ", "
         << testing::PrintToString(result.output);
  }
};

struct Options {
  std::optional<uint32_t> room = std::nullopt;  // Units before the terminator. Ample by default.
  bool terminated = false;                      // The source's length is not passed.
};

inline Result Convert(Conversion conversion, UcsContext* context, std::string source,
                      Options options = {}) {
  const size_t unit = OutputUnit(conversion);
  // A length of 0 tells the converter to look for the terminator, so an empty source takes that
  // way too.
  const uint32_t source_length = options.terminated ? 0 : source.size() / SourceUnit(conversion);
  // The default allows six units for each source byte, plus 8, and one more for the terminator:
  // "ab" gets 6 * 2 + 8 + 1 = 21.
  const uint32_t size = options.room.value_or(6 * source.size() + 8) + 1;
  // Only a source without a passed length gets a zero unit. Otherwise the block ends with the
  // text, and reading on for a terminator is caught.
  if (source_length == 0) source.append(SourceUnit(conversion), '\0');
  const std::vector<char> block(source.begin(), source.end());
  std::vector<char> buffer(size * unit, '#');

  // Both start at 99, so a converter that leaves them unset shows up in the result.
  uint32_t consumed = 99;
  uint32_t length = 99;
  const CesErrorCode code = ConvertString(conversion, context, block.data(), source_length,
                                          &consumed, buffer.data(), size, &length);
  const std::string_view all(buffer.data(), buffer.size());
  // The reported length leaves out the terminator, which must stand right after it, on failure as
  // well as on success.
  EXPECT_TRUE(all.substr(length * unit, unit) == std::string(unit, '\0')) << "no terminator";
  // Everything after the terminator must still be the '#' fill.
  EXPECT_EQ(all.find_first_not_of('#', (length + 1) * unit), all.npos) << "written past the end";
  return {code, consumed, std::string(all.substr(0, length * unit))};
}

}  // namespace orv::charset
