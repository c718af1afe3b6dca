// The boundary of the multipart message that is being built. It is process-wide and unguarded.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv::mime {

// Makes a new one of 32 characters: `prefix`, which may be null, and then random ones. A longer
// prefix answers kErrFailed.
int32_t mimeCreateBoundary(const char* prefix);

std::string_view CurrentBoundary();

}  // namespace orv::mime
