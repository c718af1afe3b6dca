// The arena and the conversions between the client encodings.
#include "mail_client/text/conversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/scoped_runtime.h"

namespace orv::mail_client {
namespace {

using enum Encoding;

class ConversionTest : public testing::Test {
 protected:
  test::ScopedRuntime runtime_;
  std::unique_ptr<Arena> arena_ = std::make_unique<Arena>();
  const char* out_ = "untouched";
};

TEST_F(ConversionTest, ConvertsBetweenEveryPairOfEncodings) {
  const std::pair<Encoding, std::string> forms[] = {{kUtf16, std::string("\x00\x4E"
                                                                         "a\0",
                                                                         4)},
                                                    {kUtf8,
                                                     "\xE4\xB8\x80"
                                                     "a"},
                                                    {kShiftJis,
                                                     "\x88\xEA"
                                                     "a"}};
  for (const auto& [from, source] : forms) {
    for (const auto& [to, expected] : forms) {
      const std::string terminated = source + '\0';
      ASSERT_EQ(ConvertStringEncoding(*arena_, out_, to, terminated.c_str(), from),
                expected.size() + 2);
      EXPECT_EQ(std::string(out_, expected.size() + 2), expected + std::string(2, '\0'));
      EXPECT_TRUE(arena_->Contains(out_));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(out_) % alignof(char16_t), 0);
    }
  }
}

TEST_F(ConversionTest, MakesNoTextWhereNoneIsNeeded) {
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf16, nullptr, kUtf8), 0);
  EXPECT_STREQ(out_, "untouched");
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf16, "", kUtf8), 0);
  EXPECT_EQ(out_, nullptr);
  const char* placed = arena_->Place("text");
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf8, placed, kUtf8), 0);
  EXPECT_EQ(out_, placed);
  EXPECT_EQ(arena_->remaining(), 32768 - 6);
}

TEST_F(ConversionTest, AFailureTakesNoRoom) {
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf8, std::string(32767, 'a').c_str(), kUtf8),
            -16);
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf16, std::string(16384, 'a').c_str(), kUtf8),
            -16);
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf16, "\xFF", kUtf8), -1);
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf16, std::string(16383, 'a').c_str(), kUtf8),
            32768);
  EXPECT_EQ(ConvertStringEncoding(*arena_, out_, kUtf16, "a", kUtf8), -16);
}

}  // namespace
}  // namespace orv::mail_client
