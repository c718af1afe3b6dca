// A heap in one fixed block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "oyl/threads/mutex.h"
#include "platform/object_name.h"

namespace orv::oyl {

class ChunkSpace;

class Allocator {
 public:
  virtual ~Allocator() = default;

  virtual uint32_t GetKind() const = 0;
  virtual const char* GetName() const = 0;
  // The memory that the allocator manages.
  virtual std::span<std::byte> GetRange() const = 0;
  virtual size_t FreeBytes() const = 0;
};

struct HeapOptions {
  bool quiet = false;  // Exhaustion is not reported.
  uint8_t option9 = 0;
  uint32_t kind = 0;  // kSharedHeapKind asks the platform for shared memory.
};

inline constexpr uint32_t kSharedHeapKind = 1;

// Thread-safe; a block may be freed on another thread than the one that allocated it. A heap that
// could not be set up, for want of memory or because eight are live, answers null to every
// allocation.
class HeapAllocator final : public Allocator {
 public:
  // Manages `size` bytes at `base`, which stay the caller's, or with a null `base` a block of its
  // own from the platform.
  HeapAllocator(void* base, size_t size, const char* name, const HeapOptions& options = {});
  ~HeapAllocator() override;

  // A block aligned to 16 bytes, or null.
  [[nodiscard]] void* Alloc(size_t size);
  // Null, with `block` as it was, when there is no room or the block is not a live one of this
  // heap.
  [[nodiscard]] void* Realloc(void* block, size_t size);
  // A block that is not a live one of this heap is reported and left alone. One that was overrun
  // into its slack guard is reported and freed.
  void Free(void* block);

  uint32_t GetKind() const override { return options_.kind; }
  const char* GetName() const override { return name_.c_str(); }
  std::span<std::byte> GetRange() const override { return range_; }
  size_t FreeBytes() const override;

  // The most bytes that were in use at once since the last call.
  size_t TakePeakUse();
  // How many exhaustions and bad blocks were reported. Nothing else is done about them.
  uint32_t FailureReports() const;

 private:
  // Reports a bad block. Answers whether the block may still be resized or freed.
  bool Admit(const void* block);
  void* NoteAllocation(void* block);
  size_t BytesInUse() const;

  ChunkSpace* space_ = nullptr;  // Lies at the start of the block.
  std::span<std::byte> range_;
  const platform::ObjectName name_;
  const HeapOptions options_;
  int32_t platformBlock_ = 0;  // 0 marks a callerBlock, which the heap never frees.
  mutable Mutex lock_{"OrvOylHeapAllocatorMutex"};
  size_t peak_use_ = 0;
  uint32_t failure_reports_ = 0;
};

// The live heap in which `block` lies, or null. That heap checks the block's owner tag when it is
// handed the block; the tag cannot be read before, since it may be anywhere if the block is bad.
HeapAllocator* HeapOwnerOf(const void* block);

}  // namespace orv::oyl
