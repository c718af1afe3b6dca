#include "platform/memory_block.h"

#include <sys/mman.h>

#include "platform/handle_table.h"
#include "platform/object_name.h"
#include "platform/seam.h"

namespace orv::platform {
namespace {

struct MemoryBlock {
  ObjectName name;
  uint32_t type = 0;
  void* base = nullptr;
  size_t size = 0;
};

constinit HandleTable<MemoryBlock, 16> blocks;

}  // namespace

int32_t AllocMemoryBlock(const char* name, uint32_t type, size_t size) {
  if (const int32_t error = InjectedError(Call::kAllocMemoryBlock)) return error;
  if (size == 0 || size % kPageSize != 0) return kErrInvalidArgument;
  const int32_t id = blocks.Add();
  if (id < 0) return id;
  void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) {
    blocks.Remove(id);
    return kErrNoMemory;
  }
  *blocks.Find(id) = {ObjectName(name), type, base, size};
  return id;
}

void* MemoryBlockBase(int32_t id) {
  const MemoryBlock* block = blocks.Find(id);
  return block == nullptr ? nullptr : block->base;
}

int32_t FreeMemoryBlock(int32_t id) {
  const MemoryBlock* block = blocks.Find(id);
  if (block == nullptr) return kErrUnknownId;
  munmap(block->base, block->size);
  blocks.Remove(id);
  return 0;
}

}  // namespace orv::platform
