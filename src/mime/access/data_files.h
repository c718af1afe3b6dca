// What sources and destinations in files share.
#pragma once

#include <cstdint>

#include "platform/files.h"

namespace orv::mime {

using platform::SeekOrigin;

// The size of a read cache and of a write cache.
inline constexpr uint32_t kCacheSize = 0x4000;

// Both answer kOk or kErrFailed.
int32_t openFile(platform::File* file, const char* path, uint32_t flags);
// Fails also for a file whose size no record can hold.
int32_t getFileSize(uint32_t* size, const char* path);

// A failure is only logged.
void CloseFile(platform::File& file);

// Where any seek leads on a side without a location.
constexpr int64_t seekNone() { return 0; }

// The position to which a seek leads in data that ends at `end`; negative for an unknown origin.
int64_t SeekTarget(int64_t offset, SeekOrigin origin, uint32_t position, uint32_t end);

}  // namespace orv::mime
