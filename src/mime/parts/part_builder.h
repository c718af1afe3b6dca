#pragma once

#include <cstdint>

#include "mime/access/data_access.h"
#include "mime/mime_data.h"

namespace orv::mime {

// Writes the header lines and the body of a text or an attachment, as mimeCreateMessage() takes
// them. The context's source is replaced. An attachment without a name, or a text in memory without
// its 0 unit, answers kErrInvalid; a full destination answers kErrOutputFull.
int32_t mimeCreatePart(MimeDataAccess* ctx, MimeData* part, bool force_base64);

}  // namespace orv::mime
