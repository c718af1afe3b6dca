// Writes UCS-2 text into a header: as it is when it is ASCII, else as encoded words in the send
// charset (or in UTF-8, where that one will not do), folded at 76 columns.
//
// No input can start a new header line: a value with CR or LF goes into encoded words, and such a
// name answers kErrInvalid. A null value is empty. A full destination answers kErrOutputFull. No
// line end and no terminator is written.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

class DataSink;
struct MimeDataAccess;

inline constexpr uint32_t kLineWidth = 76;

// Continues the field on a new line. Answers the column reached.
uint32_t PutFold(DataSink& dst);

// `name: value`
int32_t mimeEncodeHeader(MimeData* out, const char* name, const char16_t* value);

// `name: value`, or without a name a space and the value.
int32_t mimeEncodeHeaderNoTerminate(MimeDataAccess* ctx, const char* name, const char16_t* value);

// `name="value"`, where the name brings its own leading space.
int32_t mimeEncodeHeaderParameterNoTerminate(MimeDataAccess* ctx, const char* name,
                                             const char16_t* value);

// The value alone, on a line that has reached `start_column`. `quoted` says that it stands between
// double quotes, which it then cannot end. `column`, if given, receives the column reached.
int32_t mimeEncodeParam(MimeDataAccess* ctx, uint32_t* column, const char16_t* text,
                        uint32_t start_column, bool quoted);

}  // namespace orv::mime
