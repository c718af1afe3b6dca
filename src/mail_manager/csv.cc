/*
 * Writes and reads CSV text. The reading side works in place: parseCsvLine ends each value with a
 * NUL inside the caller's buffer and hands out pointers into it, so the buffer must be writable
 * and outlive them. A result text goes through FirstCsvRow first, then through parseCsvLine row by
 * row until the answer points at a NUL. The split functions change nothing and give views into
 * their source, but know no quotes.
 */
#include "mail_manager/csv.h"

#include <algorithm>
#include <cstring>

#include "mail_manager/diagnostics.h"

namespace orv::mail_manager {
namespace {

constexpr char kQuote = '"';
constexpr char kFieldEnds[] = ",\r\n";
constexpr char kRowEnds[] = "\r\n";

bool NeedsQuotes(std::string_view value) {
  return std::any_of(value.begin(), value.end(),
                     [](char c) { return c == ',' || c == kQuote || c == '\r' || c == '\n'; });
}

// Unescapes, in place, the value that follows an opening quote. Answers the position after the
// closing quote, or the end of the text when there is none.
char* Unquote(char* value) {
  char* in = value;
  char* out = value;
  while (*in != '\0') {
    // Of a doubled quote the first is stepped over here and the second is copied; a single one
    // ends the value. So a""b" becomes a"b. Since `out` never passes `in`, the NUL written at the
    // end cannot hit the separator after the closing quote.
    if (*in == kQuote && *++in != kQuote) break;
    *out++ = *in++;
  }
  *out = '\0';
  return in;
}

// Overwrites the CR, LF or CR LF at `end` and answers the position after it.
char* CutLineEnd(char* end) {
  if (*end == '\0') return end;
  // CR LF has to go as a pair, or the LF left over would read as an empty row.
  if (end[0] == '\r' && end[1] == '\n') *end++ = '\0';
  *end = '\0';
  return end + 1;
}

bool compareStringPointers(const char* a, const char* b) { return oyl::ViewOf(a) < oyl::ViewOf(b); }

}  // namespace

bool csvEscape(std::string_view value, oyl::OylString& out) {
  if (!NeedsQuotes(value)) return out.Append(value);
  constexpr std::string_view kQuoteText(&kQuote, 1);
  if (!out.Append(kQuoteText)) return false;
  for (size_t quote = value.find(kQuote); quote != value.npos; quote = value.find(kQuote)) {
    // Copies up to and including the quote, then adds its double: a"b comes out as "a""b".
    if (!out.Append(value.substr(0, quote + 1)) || !out.Append(kQuoteText)) return false;
    value.remove_prefix(quote + 1);
  }
  return out.Append(value) && out.Append(kQuoteText);
}

char* parseCsvLine(char* line, std::span<const char*> fields) {
  // Fields that the row does not reach stay null, while empty ones point at an empty text: a,,b
  // read into four fields gives a, an empty text, b and null.
  std::fill(fields.begin(), fields.end(), nullptr);
  if (line == nullptr) return nullptr;
  for (const char*& field : fields) {
    const bool quoted = *line == kQuote;
    field = quoted ? line + 1 : line;
    if (quoted) line = Unquote(line + 1);
    // After a quoted value this skips whatever stands between the closing quote and the separator.
    line += std::strcspn(line, kFieldEnds);
    if (*line != ',') {
      if (&field != &fields.back()) ORV_MSGS_ERROR("Too few fields in CSV");
      return CutLineEnd(line);
    }
    *line++ = '\0';
  }
  ORV_MSGS_ERROR("Too many fields in CSV");
  return CutLineEnd(line + std::strcspn(line, kRowEnds));
}

char* FirstCsvRow(char* text) {
  char* count_end = text == nullptr ? nullptr : std::strchr(text, '\n');
  if (count_end == nullptr) {
    ORV_MSGS_ERROR("ERR. select resultString is 0 line");
    return nullptr;
  }
  char* header_end = std::strchr(count_end + 1, '\n');
  if (header_end == nullptr) {
    ORV_MSGS_ERROR("ERR. string resultString is only 1 line");
    return nullptr;
  }
  return header_end + 1;
}

bool splitString(std::string_view separator, std::string_view source,
                 oyl::Vector<std::string_view>& pieces) {
  if (source.empty()) return true;
  // An empty separator would be found at 0 each time and never use up the source, so the whole
  // source becomes one piece. With a comma, "a," gives "a" and an empty piece.
  for (size_t end = source.find(separator); end != source.npos && !separator.empty();
       end = source.find(separator)) {
    if (!pieces.PushBack(source.substr(0, end))) return false;
    source.remove_prefix(end + separator.size());
  }
  return pieces.PushBack(source);
}

bool splitCsvLine(std::string_view source, oyl::Vector<std::string_view>& fields) {
  return splitString(",", source, fields);
}

bool joinCsv(oyl::Vector<const char*> names, oyl::OylString& out) {
  // Sorting brings equal names together and empty ones to the front, where they match the empty
  // `previous` and are skipped. So b, an empty name, a and b give "a,b".
  std::sort(names.begin(), names.end(), compareStringPointers);
  std::string_view previous;
  for (const char* text : names) {
    const std::string_view name = oyl::ViewOf(text);
    if (name == previous) continue;
    if (!out.Append(previous.empty() ? "" : ",") || !out.Append(name)) return false;
    previous = name;
  }
  return true;
}

}  // namespace orv::mail_manager
