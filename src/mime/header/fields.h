// The header of a message or part, and its fields.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// The offset just behind the first empty line. kErrInvalid when there is none.
int32_t mimeGetBodyOffset(uint32_t* offset, const MimeData* msg);

// The header with its empty line, by reference or copy. kErrInvalid when there is no empty line,
// kErrOutputFull when the copy does not fit.
int32_t mimeGetHeader(MimeData* out, const MimeData* msg);

enum FieldScope : uint32_t {
  kFirstField = 0,
  kAllFields = 1,  // Up to 256 values, joined by ",". Not in reference mode.
};

// The value of the field `name` (1 to 64 bytes, in either case), by reference or copy, with its
// folds and without a terminator; it may be empty. All of `hdr` is searched, a body included.
// kErrNoField when it is missing, kErrOutputIncomplete when the copy does not fit.
int32_t mimeGetField(MimeData* out, const MimeData* hdr, const char* name, FieldScope all);

// mimeGetField() over the header of `msg` alone, so that no line of the body can pose as a field.
// Data without an empty line is all header.
int32_t mimeGetHeaderField(MimeData* out, const MimeData* msg, const char* name, FieldScope all);

// mimeGetHeader() and mimeGetField() in reference mode.
int32_t LocateHeader(MimeData& header, const MimeData& msg);
int32_t LocateField(MimeData& value, const MimeData& header, const char* name);

// The transfer encoding of a message or part: 7bit without the field, kErrUnusablePart for an
// unknown one.
int32_t mimeGetContentTransferEncoding(MimeTransferEncoding* code, const MimeData* data);

}  // namespace orv::mime
