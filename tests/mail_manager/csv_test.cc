/*
 * Pins down how result text is written and read back as CSV. Escaping and parsing are checked as a
 * pair, then the parser alone on irregular rows. The parser cuts fields out of the caller's
 * buffer, so each field lives as long as that buffer.
 */
#include "mail_manager/csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/scoped_runtime.h"

namespace orv::mail_manager {
namespace {

using Texts = std::vector<std::string>;

TEST(Csv, QuotesOnlyWhatNeedsItAndReadsItBack) {
  const test::ScopedRuntime runtime;
  // The value "a""b has three quotes; doubling them makes six and the enclosing pair eight.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"plain 'text'", "plain 'text'"}, {"a,b", "\"a,b\""},
      {"\"", R"("""")"},  {R"("a""b)", R"("""a""""b")"},    {"a\rb", "\"a\rb\""},
      {"a\n", "\"a\n\""},
  };
  for (const auto& [value, field] : cases) {
    oyl::OylString text;
    ASSERT_TRUE(csvEscape(value, text));
    EXPECT_EQ(text.view(), field);
    const char* read = nullptr;
    EXPECT_STREQ(parseCsvLine(text.data(), {&read, 1}), "");
    EXPECT_STREQ(read, value);
  }
}

TEST(Csv, ReadsOneRowWhateverItsShape) {
  const struct {
    std::string text;
    Texts fields;
    const char* rest;
  } cases[] = {
      {"a,,c\r\nnext", {"a", "", "c"}, "next"},
      {"a,b,\nnext", {"a", "b", ""}, "next"},
      {"a,b\r\r\nnext", {"a", "b", "null"}, "\r\nnext"},
      {"a", {"a", "null", "null"}, ""},
      {"a,b,c,d,e\r\nnext", {"a", "b", "c"}, "next"},
      {"a,b,c,d", {"a", "b", "c"}, ""},
      {"\"a\r\n,\"dropped,b\"c,\"\"\r\nnext", {"a\r\n,", "b\"c", ""}, "next"},
      {"a,\"open,\r\nend", {"a", "open,\r\nend", "null"}, ""},
      {"\"", {"", "null", "null"}, ""},
  };
  // The text is copied per case because parsing writes into it; the stale entries show that
  // unfilled fields are reset.
  for (auto [text, expected, rest] : cases) {
    SCOPED_TRACE(text);
    std::array<const char*, 3> fields = {"stale", "stale", "stale"};
    EXPECT_STREQ(parseCsvLine(text.data(), fields), rest);
    Texts read;
    for (const char* field : fields) read.push_back(field != nullptr ? field : "null");
    EXPECT_EQ(read, expected);
  }
}

TEST(Csv, ATextWithoutItsTwoHeadLinesHasNoRows) {
  // The last text has its column line, but no line end after it, so no row can begin.
  for (std::string text : {"", "COUNT 0", "COUNT 0\r\nUID"}) {
    EXPECT_EQ(FirstCsvRow(text.data()), nullptr);
  }
  EXPECT_EQ(FirstCsvRow(nullptr), nullptr);
  EXPECT_EQ(parseCsvLine(nullptr, {}), nullptr);
}

TEST(Csv, SplittingKeepsEmptyPieces) {
  const test::ScopedRuntime runtime;
  // An empty source has no pieces, yet a comma at either end adds an empty one.
  const std::pair<const char*, Texts> cases[] = {
      {"", {}}, {"a", {"a"}}, {"a,,b", {"a", "", "b"}}, {",a,", {"", "a", ""}}};
  for (const auto& [source, expected] : cases) {
    oyl::Vector<std::string_view> pieces;
    ASSERT_TRUE(splitCsvLine(source, pieces));
    EXPECT_EQ(Texts(pieces.begin(), pieces.end()), expected);
  }
}

}  // namespace
}  // namespace orv::mail_manager
