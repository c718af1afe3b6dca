// Writing and reading the store's CSV texts. What answers a bool answers false when there is no
// memory; its output is then incomplete.
#pragma once

#include <span>
#include <string_view>

#include "oyl/memory/vector.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

inline constexpr std::string_view kLineEnd = "\r\n";

// Appends `value` as one field: as it stands, or in double quotes, with its own doubled, when it
// holds a comma, a double quote, a CR or an LF.
[[nodiscard]] bool csvEscape(std::string_view value, oyl::OylString& out);

// Splits the row that starts at `line` in place, points `fields` at the unescaped values, and
// answers where the next row starts: at the terminating NUL after the last one. Fields that the row
// lacks become null; those beyond `fields` are skipped. A null `line` answers null.
char* parseCsvLine(char* line, std::span<const char*> fields);

// Where the rows of a search's result text start, after its count line and its header: at the
// terminating NUL when there are none. Null when `text` is null or lacks those two lines.
char* FirstCsvRow(char* text);

// Appends the pieces between the separators, empty ones too. An empty `source` has no pieces.
[[nodiscard]] bool splitString(std::string_view separator, std::string_view source,
                               oyl::Vector<std::string_view>& pieces);
// Splits at every comma, so it suits only a row that was written without escaping.
[[nodiscard]] bool splitCsvLine(std::string_view source, oyl::Vector<std::string_view>& fields);

// Appends the names in byte order, separated by ",", without the duplicates and the empty ones.
[[nodiscard]] bool joinCsv(oyl::Vector<const char*> names, oyl::OylString& out);

}  // namespace orv::mail_manager
