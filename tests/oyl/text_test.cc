/*
 * Tests the text types: the heap-backed strings, the builder and formatter on top of them,
 * fixed-size fields, and the parsing of leading numbers. The string tests share a fixture with a
 * runtime and injected failures, because those strings allocate from its heap. The fixed fields
 * and the number parser are tested without either.
 */
#include <gmock/gmock.h>

#include <string>

#include "oyl/text/ascii.h"
#include "oyl/text/fixed_text.h"
#include "oyl/text/oyl_string.h"
#include "oyl/text/text_builder.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

using test::Call;

class Strings : public testing::Test {
 protected:
  static OylString Make(std::string_view text) {
    OylString string;
    EXPECT_TRUE(string.Assign(text));
    return string;
  }

  test::Faults faults_;
  test::ScopedRuntime runtime_;
};

TEST_F(Strings, EveryWayOfEndingEmptyReturnsToTheSharedBuffer) {
  OylString strings[] = {Make("a"), Make("b"), Make("c"), Make("d"), Make("e")};
  EXPECT_TRUE(strings[0].Assign(""));
  EXPECT_TRUE(strings[1].Assign(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(strings[2].Resize(0));
  // Position 1 is the end of "d", so the part is empty. Source and target are the same string.
  EXPECT_TRUE(strings[3].Substring(1, 5, strings[3]));
  strings[4].Erase(0, OylString::npos);
  for (const OylString& string : strings) {
    // Compares addresses, not contents: equal pointers show that the string no longer holds a
    // buffer of its own.
    EXPECT_EQ(static_cast<const void*>(string.c_str()), OylString().c_str());
  }
}

TEST_F(Strings, ATextInsideTheStringItselfCanBeAssignedAndAppended) {
  OylString string = Make("0123456789abcdefghijklmnopqrstuvwxyz");
  // The source lies inside the target, so the text must be moved as overlapping memory and not be
  // freed or cleared first.
  ASSERT_TRUE(string.Assign(string.c_str() + 10));
  EXPECT_STREQ(string.c_str(), "abcdefghijklmnopqrstuvwxyz");
  // Takes the hole before the string and the room behind it, so that it has to move.
  const OylString neighbours[] = {Make(std::string(36, '-')), Make(std::string(100, '-'))};
  // The view points into the old buffer, which therefore has to last until its 25 characters are
  // copied behind the 26.
  ASSERT_TRUE(string.Append(string.view().substr(1)));
  EXPECT_STREQ(string.c_str(), "abcdefghijklmnopqrstuvwxyzbcdefghijklmnopqrstuvwxyz");
}

TEST_F(Strings, PartsAreClippedToTheText) {
  const struct {
    // A count that reaches past the end is cut, as 9 is to the one character at 5. A position past
    // the end, as 7 of 6, selects nothing and is no error.
    size_t position, count;
    std::u16string_view part, rest;
  } cases[] = {{2, OylWString::npos, u"cdef", u"ab"},
               {1, 2, u"bc", u"adef"},
               {5, 9, u"f", u"abcde"},
               {7, 1, u"", u"abcdef"}};
  for (const auto& c : cases) {
    OylWString string, part;
    ASSERT_TRUE(string.Assign(u"abcdef"));
    ASSERT_TRUE(string.Substring(c.position, c.count, part));
    string.Erase(c.position, c.count);
    // Goes through c_str(), so a misplaced terminator would fail as well.
    EXPECT_TRUE(ViewOf(part.c_str()) == c.part) << c.position;
    EXPECT_TRUE(ViewOf(string.c_str()) == c.rest) << c.position;
  }
}

TEST_F(Strings, WithoutMemoryAnOperationSaysSoAndLeavesAValidString) {
  OylString string = Make("kept");
  faults_.FailFrom({Call::kHeapAlloc}, 1);
  EXPECT_FALSE(string.Assign("other"));
  EXPECT_FALSE(string.Append("more"));
  EXPECT_FALSE(string.Resize(100));
  EXPECT_STREQ(string.c_str(), "kept");
  // Unlike the calls above, formatting empties its target when it fails.
  EXPECT_FALSE(FormatString(string, "%d", 1));
  EXPECT_TRUE(string.empty());
}

TEST_F(Strings, ABuilderThatLostAPieceGivesNoText) {
  OylString out;
  // INT64_MIN has no positive counterpart in its type, so its digits cannot be made by simply
  // negating it.
  ASSERT_TRUE((TextBuilder() << "n" << '=' << INT64_MIN).Finish(out));
  faults_.FailNth({Call::kHeapAlloc}, 2);
  EXPECT_FALSE((TextBuilder() << "first"
                              << "second"
                              << "third")
                   .Finish(out));
  // Still the text from the first Finish: the failed builder neither wrote "firstthird" nor
  // cleared the target.
  EXPECT_STREQ(out.c_str(), "n=-9223372036854775808");
}

TEST_F(Strings, FormattingKeeps255Characters) {
  OylString string;
  ASSERT_TRUE(FormatString(string, "%02d%s", 7, std::string(300, 'x').c_str()));
  // "07" uses two of the 255 characters, which leaves 253. The cut still counts as success.
  EXPECT_EQ(string.view(), "07" + std::string(253, 'x'));
}

TEST(FixedTexts, AFieldIsNeverOverrunInEitherDirection) {
  FixedText<4> field = {{'w', 'x', 'y', 'z'}};
  EXPECT_FALSE(field.IsTerminated());
  // Four characters and a terminator need five bytes, so Assign refuses and changes nothing, while
  // AssignCut keeps three.
  EXPECT_FALSE(field.Assign("abcd"));
  EXPECT_EQ(field.view(), "wxyz");
  field.AssignCut("abcd");
  EXPECT_STREQ(field.c_str(), "abc");
  EXPECT_TRUE(field.Assign("a"));
  // The rest is filled with zeros, so the "bc" of the longer text is gone.
  EXPECT_THAT(field.bytes, testing::ElementsAre('a', 0, 0, 0));
}

TEST(Ascii, ALeadingNumberStopsAtTheFirstOtherCharacterAndSaturates) {
  // Blanks are skipped before the sign but not after it, so "- 1" gives 0. Values out of range
  // stop at the nearest limit.
  const std::pair<const char*, int32_t> cases[] = {
      {"", 0},     {"x1", 0},  {" \t12,3", 12},           {"+5", 5},
      {"-07", -7}, {"- 1", 0}, {"2147483648", INT32_MAX}, {"-99999999999", INT32_MIN}};
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << text;
}

}  // namespace
}  // namespace orv::oyl
