// Searching and skipping in the source of a context, from its position on.
//
// kErrFailed means "not found" as well as a failed read; DataSource::Checked() tells them apart.
#pragma once

#include <cstdint>
#include <string_view>

#include "mime/access/data_access.h"

namespace orv::mime {

inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

constexpr bool IsBlank(int byte) { return byte == ' ' || byte == '\t'; }

// Whether `text` stands at the position; unless `exact`, in either case.
bool SourceStartsWith(DataSource& src, std::string_view text, bool exact = true);

// These store where `s`, of 1 to 32,768 bytes, first stands, and leave the position as it was.
// The first three want it at the beginning of a line: at the position or behind a CR LF.
int32_t searchBolSrcO(uint32_t* pos, MimeDataAccess* ctx, std::string_view s, bool exact);
int32_t searchBolSrc(uint32_t* pos, MimeDataAccess* ctx, std::string_view s);
int32_t searchBolSrcNoCase(uint32_t* pos, MimeDataAccess* ctx, std::string_view s);
int32_t searchSrc(uint32_t* pos, MimeDataAccess* ctx, std::string_view s);

// Moves behind the next CR LF. Without one the position stays.
int32_t seekNextLineSrc(MimeDataAccess* ctx);

// These move to the first byte that is no blank, is not in `set`, or is in `set`, and answer how
// many they passed. When the data ends first, they stop there and answer kErrFailed.
int64_t skipSpaceSrc(MimeDataAccess* ctx);
int64_t skipCharsSrc(MimeDataAccess* ctx, std::string_view set);
int64_t skipToCharsSrc(MimeDataAccess* ctx, std::string_view set);

}  // namespace orv::mime
