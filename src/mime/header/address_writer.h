#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// Writes the field `field_name: "Name" <addr-spec>, addr-spec, ...` for `count` addresses, and a
// NUL that the size does not count. `field_name`, `display_names` and each display name may be
// null. kErrInvalid for no address, a null addr-spec, or CR or LF in an addr-spec or the field's
// name; kErrOutputFull for a full destination.
int32_t mimeCreateAddressHeader(MimeData* out, const char16_t* const* display_names,
                                const char* const* addr_specs, uint32_t count,
                                const char* field_name);

}  // namespace orv::mime
