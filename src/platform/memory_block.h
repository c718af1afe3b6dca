// System memory (OrvSysmem): whole blocks, straight from the operating system.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv::platform {

inline constexpr size_t kPageSize = 4096;

// Both kinds are ordinary memory here.
inline constexpr uint32_t kMemoryTypeCached = 0x0C20D060;
inline constexpr uint32_t kMemoryTypeShared = 0x0E20D060;

// Answers the id (above 0) of a new zero-filled block. `size` is a multiple of kPageSize.
int32_t AllocMemoryBlock(const char* name, uint32_t type, size_t size);
// Null for an unknown id.
void* MemoryBlockBase(int32_t id);
int32_t FreeMemoryBlock(int32_t id);

}  // namespace orv::platform
