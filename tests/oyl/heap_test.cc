/*
 * Checks the global heap through its public calls and by peeking at the bytes around its blocks.
 * The fixture records the free bytes at the start, and tests compare against that to see that
 * memory came back, and against the count of failure reports to see which misuse was noticed. A
 * separate model of the live blocks predicts where a random workload must be placed. The last
 * tests cover threads and, in builds that have it, the address sanitizer.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "oyl/memory/global_heap.h"
#include "oyl/memory/heap_allocator.h"
#include "oyl/memory/poison.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

using Bytes = std::vector<uint8_t>;

// Reach beyond a block, as a faulty program would.
ORV_IGNORES_POISON uint8_t Peek(const void* block, size_t offset) {
  // Volatile, so that the compiler cannot drop or assume away an access outside the block.
  return static_cast<const volatile uint8_t*>(block)[offset];
}
ORV_IGNORES_POISON void Poke(void* block, size_t offset, uint8_t value) {
  static_cast<volatile uint8_t*>(block)[offset] = value;
}

class Heap : public testing::Test {
 protected:
  // The order of the members matters: the runtime has to be up before the heap is looked up, and
  // the heap before its free bytes are read.
  test::ScopedRuntime runtime_;
  HeapAllocator& heap_ = *GlobalHeap();
  const size_t free_at_start_ = heap_.FreeBytes();
};

TEST_F(Heap, ABlockTakesWholeChunksAndItsSlackIsGuarded) {
  // A chunk is the request plus 8 bytes, rounded up to 16. For 25 that is 48, with 40 usable and
  // 15 to spare: 14 fillers and a last byte of 0x100 - 15 = 0xF1. A `last` of 0 stands for a
  // request without slack.
  const struct {
    size_t request, chunk, fillers;
    uint8_t last;
  } cases[] = {
      {0, 16, 7, 0xF8}, {7, 16, 0, 0xFF}, {8, 16, 0, 0}, {24, 32, 0, 0}, {25, 48, 14, 0xF1}};
  for (const auto& c : cases) {
    void* block = GlobalHeapAlloc(c.request);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0);
    EXPECT_EQ(free_at_start_ - heap_.FreeBytes(), c.chunk);
    Bytes expected(c.fillers, 0xAF);
    if (c.last != 0) expected.push_back(c.last);
    Bytes slack;
    for (size_t at = c.request; at < c.chunk - 8; ++at) slack.push_back(Peek(block, at));
    EXPECT_EQ(slack, expected) << c.request;
    GlobalHeapFree(block);
  }
  EXPECT_EQ(heap_.FailureReports(), 0);
}

TEST_F(Heap, AnOverrunIntoTheGuardIsReportedAndTheBlockFreed) {
  void* block = GlobalHeapAlloc(25);
  Poke(block, 25, 0);
  GlobalHeapFree(block);
  EXPECT_EQ(heap_.FailureReports(), 1);
  EXPECT_EQ(heap_.FreeBytes(), free_at_start_);
}

TEST_F(Heap, WhatIsNoLiveBlockIsReportedAndLeftAlone) {
  void* merged_into = GlobalHeapAlloc(24);
  void* freed = GlobalHeapAlloc(24);
  void* mistagged = GlobalHeapAlloc(24);
  void* live = GlobalHeapAlloc(64);
  // Fills the block with 0xFF so that the pointer into its middle finds no leftover heap data
  // around it.
  memset(live, 0xFF, 64);
  GlobalHeapFree(merged_into);
  GlobalHeapFree(freed);
  const uint8_t tag_byte = Peek(mistagged, 24);
  // The byte behind the 24 usable ones is the heap's own. Inverted, it makes the heap disown the
  // block, so it is put back before the final free.
  Poke(mistagged, 24, ~tag_byte);
  // The pointer used is 16 bytes in: it is aligned like a block and has readable memory on both
  // sides.
  alignas(16) static char foreign[32];

  const size_t free_before = heap_.FreeBytes();
  uint32_t reports = 0;
  for (void* bad : std::initializer_list<void*>{merged_into, freed, mistagged, &foreign[16],
                                                static_cast<char*>(live) + 16}) {
    GlobalHeapFree(bad);
    EXPECT_EQ(GlobalHeapRealloc(bad, 100), nullptr);
    // One report for the free and one for the reallocation.
    EXPECT_EQ(heap_.FailureReports(), reports += 2);
    EXPECT_EQ(heap_.FreeBytes(), free_before);
  }
  Poke(mistagged, 24, tag_byte);
  GlobalHeapFree(mistagged);
  GlobalHeapFree(live);
}

TEST_F(Heap, ABlockGoesBackToTheHeapThatIssuedIt) {
  void* memory = GlobalHeapAlloc(4096);
  {
    // The inner heap lives in a block of the outer one, so the scope ends it before that block is
    // freed. Freeing through the wrong heap is reported and leaves the block alive; GlobalHeapFree
    // finds the owner itself.
    HeapAllocator inner(memory, 4096, "inner");
    const size_t inner_free = inner.FreeBytes();
    void* block = inner.Alloc(100);
    EXPECT_EQ(HeapOwnerOf(block), &inner);
    EXPECT_EQ(HeapOwnerOf(memory), &heap_);
    heap_.Free(block);
    EXPECT_EQ(heap_.FailureReports(), 1);
    GlobalHeapFree(block);
    EXPECT_EQ(inner.FreeBytes(), inner_free);
  }
  GlobalHeapFree(memory);
}

TEST_F(Heap, ExhaustionAnswersNullAndLeavesTheOldBlock) {
  char* block = static_cast<char*>(GlobalHeapAlloc(6));
  strcpy(block, "hello");
  // Adding the overhead to the largest of these sizes would wrap around to a small request. Four
  // sizes with two calls each make the 8 reports below.
  for (const size_t size : {kGlobalHeapSize, size_t{0xFFFFFFBF}, size_t{0xFFFFFFFF}, SIZE_MAX}) {
    EXPECT_EQ(GlobalHeapAlloc(size), nullptr);
    EXPECT_EQ(GlobalHeapRealloc(block, size), nullptr);
  }
  EXPECT_STREQ(block, "hello");
  GlobalHeapFree(block);
  EXPECT_EQ(heap_.FailureReports(), 8);

  // The free bytes less the 8 of overhead: one block takes the whole heap, and even a request for
  // 0 bytes then fails.
  void* everything = GlobalHeapAlloc(free_at_start_ - 8);
  EXPECT_NE(everything, nullptr);
  EXPECT_EQ(GlobalHeapAlloc(0), nullptr);
  GlobalHeapFree(everything);
}

TEST_F(Heap, AHeapWithoutASpaceRefusesEverything) {
  alignas(16) static char memory[544];
  EXPECT_EQ(HeapAllocator(memory, 536, "too small").Alloc(1), nullptr);
  EXPECT_NE(HeapAllocator(memory, 544, "smallest").Alloc(1), nullptr);

  test::Faults faults;
  faults.FailNth({test::Call::kAllocMemoryBlock}, 1);
  HeapAllocator quiet(nullptr, 4096, "no block", {.quiet = true});
  EXPECT_EQ(quiet.Alloc(1), nullptr);
  EXPECT_EQ(quiet.FailureReports(), 0);
}

TEST_F(Heap, ReallocationStaysInPlaceWhenItCan) {
  void* inner = GlobalHeapAlloc(1000);
  void* last = GlobalHeapAlloc(1000);
  EXPECT_EQ(GlobalHeapRealloc(inner, 100), inner);
  // The block allocated last has the free rest of the heap behind it, so it can grow without
  // moving.
  EXPECT_EQ(GlobalHeapRealloc(last, 100000), last);
  GlobalHeapFree(inner);
  GlobalHeapFree(last);
}

// The live blocks, from which the holes between them are worked out independently of the heap.
class HeapModel {
 public:
  explicit HeapModel(char* first_block) : first_block_(first_block) {}

  // The same rounding as in the table above: 24 gives 47 / 16 * 16 = 32, and 25 gives 48.
  static size_t ChunkSize(size_t request) { return request < 7 ? 16 : (request + 23) / 16 * 16; }

  // The size of the smallest hole that takes `request`; 0 when none does.
  size_t BestHole(size_t request) const {
    size_t best = 0;
    ForEachHole([&](char*, size_t size) {
      if (size >= ChunkSize(request) && (best == 0 || size < best)) best = size;
    });
    return best;
  }

  size_t HoleAt(char* block) const {
    size_t found = 0;
    ForEachHole([&](char* start, size_t size) { found = start == block ? size : found; });
    return found;
  }

  // Sorted by address, which ForEachHole relies on: a hole is the distance from the end of one
  // chunk to the next block. The space behind the last block is not visited.
  std::map<char*, size_t> blocks;

 private:
  template <typename Visit>
  void ForEachHole(Visit visit) const {
    char* start = first_block_;
    for (const auto& [block, request] : blocks) {
      visit(start, block - start);
      start = block + ChunkSize(request);
    }
  }

  char* first_block_;
};

TEST_F(Heap, ARandomWorkloadAlwaysGetsTheBestFitAndKeepsItsData) {
  void* first_block = GlobalHeapAlloc(0);
  GlobalHeapFree(first_block);
  HeapModel model(static_cast<char*>(first_block));
  std::mt19937 random(1);
  for (int step = 0; step < 20000; ++step) {
    // The limit is a power of two from 16 to 16384, so small sizes come up more often than large
    // ones.
    const size_t size = random() % (size_t{16} << (random() % 11));
    char* block = nullptr;
    if (model.blocks.size() < random() % 300) {
      block = static_cast<char*>(GlobalHeapAlloc(size));
      // Asked before the block joins the model. If no hole fits, BestHole is 0, and HoleAt is 0 as
      // well for a block placed behind the last one.
      ASSERT_EQ(model.HoleAt(block), model.BestHole(size)) << "step " << step;
    } else if (!model.blocks.empty()) {
      const auto [old, old_size] = *std::next(model.blocks.begin(), random() % model.blocks.size());
      model.blocks.erase(old);
      const bool resize = step % 4 == 0;
      block = resize ? static_cast<char*>(GlobalHeapRealloc(old, size)) : old;
      // Blocks are filled with the low byte of their size, so the model knows what each should
      // hold. After a resize only the smaller of the two sizes can be compared.
      const std::string filling(resize ? std::min(size, old_size) : old_size, char(old_size));
      ASSERT_EQ(memcmp(block, filling.data(), filling.size()), 0) << "step " << step;
      if (!resize) GlobalHeapFree(std::exchange(block, nullptr));
    }
    if (block == nullptr) continue;
    memset(block, char(size), size);
    model.blocks[block] = size;
  }
  for (const auto& [block, size] : model.blocks) GlobalHeapFree(block);
  EXPECT_EQ(heap_.FreeBytes(), free_at_start_);
  EXPECT_EQ(heap_.FailureReports(), 0);
}

TEST_F(Heap, ThreadsFreeEachOthersBlocks) {
  std::atomic<void*> handed_over = nullptr;
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&] {
        for (size_t size = 0; size < 5000; ++size) {
          // The exchange gives each block to just one thread, often not the one that allocated it.
          // The first exchange yields null, and freeing that must not be reported.
          GlobalHeapFree(handed_over.exchange(GlobalHeapAlloc(size)));
        }
      });
    }
  }
  // The threads are joined at the end of the scope above, so nobody else can still hold the last
  // block.
  GlobalHeapFree(handed_over);
  EXPECT_EQ(heap_.FailureReports(), 0);
}

#ifdef ORV_ADDRESS_SANITIZER
TEST_F(Heap, TheSanitizerSeesOverrunsAndUseAfterFree) {
  // The chunk has 24 usable bytes, so byte 21 lies in the slack: the sanitizer must guard the
  // request, not just the chunk.
  auto* block = static_cast<volatile char*>(GlobalHeapAlloc(21));
  block[20] = 1;
  EXPECT_DEATH(block[21] = 1, "AddressSanitizer");
  GlobalHeapFree(const_cast<char*>(block));
  EXPECT_DEATH(block[0] = 1, "AddressSanitizer");
}
#endif

}  // namespace
}  // namespace orv::oyl
