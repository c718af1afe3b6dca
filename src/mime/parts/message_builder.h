// Builds messages. Everywhere a full destination answers kErrOutputFull. The boundary is
// process-wide, so only one thread at a time may build.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// Writes "MIME-Version: 1.0" and the ready-made `lines`, each with its CR LF, as a kBlockHeader.
int32_t mimeCreateHeader(MimeData* out, const char* const* lines, uint32_t count);

// Writes a kBlockMessage from a kBlockHeader and `count` parts, each with a MimeBlockKind: none
// gives an empty text, one is the body, and more make a multipart/mixed.
//
// A kBlockText is UCS-2, in memory followed by a 0 unit, and at most 0x20000 bytes once it is in
// the send charset. An attachment needs a `name`. Either may be empty.
int32_t mimeCreateMessage(MimeData* out, const MimeData* header, MimeData* parts, uint32_t count);

}  // namespace orv::mime
