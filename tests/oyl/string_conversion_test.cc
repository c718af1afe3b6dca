/*
 * Converts between UTF-8 and UTF-16 and checks the returned count together with what is left in
 * the target. The targets are reused from call to call, so text that a conversion failed to
 * replace would show.
 */
#include "oyl/text/string_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "oyl/memory/global_heap.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

class StringConversion : public testing::Test {
 protected:
  test::ScopedRuntime runtime_;
  OylString narrow_;
  OylWString wide_;
};

TEST_F(StringConversion, ReplacesTheTargetAndCountsItsUnits) {
  // The four characters take 1+1+1+2 = 5 units in UTF-16 and 1+2+3+4 = 10 bytes in UTF-8.
  EXPECT_EQ(Utf8ToWString("aé€😀", &wide_), 5);
  EXPECT_EQ(wide_.view(), u"aé€😀");
  EXPECT_EQ(WStringToString(wide_, &narrow_), 10);
  EXPECT_STREQ(narrow_.c_str(), "aé€😀");
  EXPECT_EQ(Utf16ToStringEx(u"z", &narrow_, 0), 1);
  EXPECT_EQ(narrow_.view(), "z");
  EXPECT_EQ(Utf8ToWString("", &wide_), 0);
  EXPECT_TRUE(wide_.empty());
}

TEST_F(StringConversion, AFaultEmptiesTheTargetUnlessItsOwnFlagToleratesIt) {
  // In turn: an encoded surrogate, a value above U+10FFFF, a continuation byte without a lead, and
  // a sequence cut off by the end.
  const std::pair<const char*, uint32_t> kFaults[] = {
      {"ok\xED\xA0\x80z", 2}, {"ok\xF4\x90\x80\x80z", 4}, {"ok\x80z", 8}, {"ok\xE3\x81", 16}};
  for (const auto& [text, flag] : kFaults) {
    EXPECT_EQ(Utf8ToWStringEx(text, &wide_, flag), 2);
    EXPECT_EQ(wide_.view(), u"ok");
    // Every flag except the right one is set, and the text before the fault is dropped too.
    EXPECT_EQ(Utf8ToWStringEx(text, &wide_, ~flag), 0);
    EXPECT_TRUE(wide_.empty());
  }
  EXPECT_EQ(Utf16ToStringEx(u"ok\xD83D", &narrow_, kTolerateTruncated), 2);
}

TEST_F(StringConversion, NullAndNoMemoryDifferFromAnEmptyResult) {
  EXPECT_EQ(Utf8ToWString("a", nullptr), -1);
  for (const bool null : {true, false}) {
    const std::string huge(kGlobalHeapSize, 'a');
    // Filled again in each round, so that the emptiness below is the work of the failed call.
    ASSERT_TRUE(wide_.Assign(u"old"));
    EXPECT_EQ(Utf8ToWString(null ? nullptr : huge.c_str(), &wide_), null ? -1 : kErrNoMemory);
    EXPECT_TRUE(wide_.empty());
  }
}

}  // namespace
}  // namespace orv::oyl
