// Any bytes as the result text of a search, and as values that are written to one.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mail_client/store/message_row.h"
#include "mail_manager/csv.h"
#include "support/leak_check.h"
#include "support/message_info.h"
#include "support/repetition.h"
#include "support/require.h"
#include "support/scoped_runtime.h"

namespace orv::fuzz {
namespace {

using namespace mail_manager;

// Of exactly the size of `text` and its terminator.
std::vector<char> BlockOf(std::string_view text) {
  // One byte longer than the text and filled with zeros, so the last byte is the terminator and
  // nothing lies after it.
  std::vector<char> block(text.size() + 1);
  text.copy(block.data(), text.size());
  return block;
}

// The values are written as two rows, so that the end of a row is read too.
void CheckRoundTrip(std::span<const std::string_view> values) {
  oyl::OylString row;
  for (const std::string_view& value : values) {
    // Finds the last value by its address and not by its content, since an earlier value may be
    // equal to it. This needs the loop to run over references.
    Require(csvEscape(value, row) && row.Append(&value == &values.back() ? kLineEnd : ","),
            "a row fits the heap");
  }
  std::vector<char> block = BlockOf(std::string(row.view()) + std::string(row.view()));
  std::vector<const char*> fields(values.size());
  char* next = block.data();
  // The first row must end where the second begins, and the second at the terminator.
  for (const char* end : {&block[row.size()], &block.back()}) {
    next = parseCsvLine(next, fields);
    // Fields are compared as terminated texts, so one that runs on into its neighbour is noticed.
    Require(next == end && std::count(fields.begin(), fields.end(), nullptr) == 0 &&
                std::equal(values.begin(), values.end(), fields.begin()),
            "a row that is written reads back the same");
  }
}

void CheckSplitting(std::string_view text) {
  oyl::Vector<std::string_view> pieces;
  if (!splitString("||", text, pieces)) return;
  std::string joined;
  for (const std::string_view& piece : pieces) {
    Require(piece.find("||") == piece.npos, "no piece holds the separator");
    // The separator goes before every piece but the first, again told by address.
    joined.append(&piece == pieces.data() ? "" : "||").append(piece);
  }
  Require(joined == text, "the pieces make up the text");
  CheckRoundTrip({pieces.data(), pieces.size()});

  oyl::Vector<std::string_view> fields;
  if (text.empty() || !splitCsvLine(text, fields)) return;
  // Three commas make four fields, as in "a,b,,", where the last two are empty.
  Require(std::ssize(fields) == std::count(text.begin(), text.end(), ',') + 1,
          "each comma starts a field");
}

void CheckResultText(std::string_view text, mail_client::Encoding encoding) {
  const auto client = std::make_unique<mail_client::ClientState>();
  client->encoding = encoding;
  std::vector<char> block = BlockOf(text);
  for (char* row = FirstCsvRow(block.data()); row != nullptr && *row != '\0';) {
    mail_client::MessageRow fields;
    char* next = parseCsvLine(row, fields);
    // Since each row ends beyond its start, the loop comes to an end for any text.
    Require(next > row && next <= &block.back(), "each row moves on, within the text");
    for (const char* field : fields) {
      Require(field == nullptr || (field >= row && field + std::strlen(field) <= next),
              "a field lies within its row");
    }
    mail_client::MailMessageInfo info;
    // Drops what the previous row's summary left in the arena, so a long text does not pile it up.
    client->ResetArena();
    if (SummariseRow(*client, fields, info) == mail_client::kOk) RequireSound(info);
    row = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using enum mail_client::Encoding;
  const std::string expanded = ExpandRepetitions({reinterpret_cast<const char*>(data), size});
  // Made from a C string, so the text ends at the first zero byte, as a result text would.
  const std::string_view text = expanded.c_str();
  static const test::ScopedRuntime runtime;
  const LeakCheck leak_check;
  // The expanded text may be far longer than the input, so this check takes at most as many bytes
  // as were given.
  CheckSplitting(text.substr(0, size));
  // The length of the input picks the encoding, so no byte is spent on it: 7 bytes give UTF-8.
  CheckResultText(text, std::array{kUtf16, kUtf8, kShiftJis}[size % 3]);
  return 0;
}

}  // namespace orv::fuzz
