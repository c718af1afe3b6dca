// Preparing UCS-2 text for sending.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// Copies UCS-2 text, with a CR before each LF that has none. A full destination: kErrOutputFull.
int32_t mimeCctLfToCrlf(MimeData* dst, const MimeData* src);

// Chooses the charset to send a UCS-2 text in: US-ASCII if that will do, else `preferred` if that
// holds the text, else UTF-8.
int32_t mimeCheckTypeSrc(MimeCharset* charset, const MimeData* text, MimeCharset preferred);

}  // namespace orv::mime
