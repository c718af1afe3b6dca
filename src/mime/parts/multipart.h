// The parts and attachments of a message, or of a multipart part. Both are numbered from 0, and a
// nested multipart counts as one part.
//
// An attachment is a part whose Content-Disposition begins with "attachment" and whose type is
// text/plain, an image or application/octet-stream.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

inline constexpr uint32_t kMaxParts = 256;

// Part `n` with its header, by reference or copy. kErrNoPart without a boundary or such a part,
// kErrInvalid for an `n` above kMaxParts, kErrOutputFull when the copy does not fit.
int32_t mimeGetPart(MimeData* out, const MimeData* msg, uint32_t n);

// Counts up to kMaxParts parts; a message that is no multipart has one. One of the two outputs may
// be null. The counts are stored also with kErrNoClosingDelimiter.
int32_t mimeGetNumOfParts(uint32_t* parts, uint32_t* attachments, const MimeData* msg);

// mimeGetFileName() and mimeDecodePart() of attachment `n`; their failures become kErrFailed. The
// destination's `kind` receives the attachment's MimeContentType.
int32_t mimeGetAttachFileName(MimeData* name, const MimeData* msg, uint32_t n);
int32_t mimeGetAttachFile(MimeData* data, const MimeData* msg, uint32_t n);

// Does one of the three above: it counts if given a count, and else takes either `data` or `name`.
int32_t mimeGetNumOfPartsAndGetAttachFile(uint32_t* parts, uint32_t* attachments,
                                          const MimeData* msg, MimeData* data, MimeData* name,
                                          uint32_t n);

}  // namespace orv::mime
