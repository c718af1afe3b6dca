#include "sqlite_port/heap_methods.h"

#include <cstdint>

#include "oyl/memory/global_heap.h"

namespace orv::sqlite_port {
namespace {

// SQLite asks for the size of its blocks, so each is preceded by it, in a word that keeps the
// 8-byte alignment that SQLite needs.
using SizeWord = int64_t;

SizeWord* SizeWordOf(void* block) { return static_cast<SizeWord*>(block) - 1; }

void* NoteSize(void* memory, int size) {
  if (memory == nullptr) return nullptr;
  auto* word = static_cast<SizeWord*>(memory);
  *word = size;
  return word + 1;
}

void* Malloc(int size) { return NoteSize(oyl::GlobalHeapAlloc(sizeof(SizeWord) + size), size); }

void Free(void* block) { oyl::GlobalHeapFree(SizeWordOf(block)); }

void* Realloc(void* block, int size) {
  return NoteSize(oyl::GlobalHeapRealloc(SizeWordOf(block), sizeof(SizeWord) + size), size);
}

int Size(void* block) { return static_cast<int>(*SizeWordOf(block)); }

int Roundup(int size) {
  constexpr int kUnit = sizeof(SizeWord);
  return (size + kUnit - 1) / kUnit * kUnit;
}

constexpr sqlite3_mem_methods kHeapMethods = {
    .xMalloc = Malloc,
    .xFree = Free,
    .xRealloc = Realloc,
    .xSize = Size,
    .xRoundup = Roundup,
    .xInit = [](void*) { return SQLITE_OK; },
    .xShutdown = [](void*) {},
    .pAppData = nullptr,
};

}  // namespace

const sqlite3_mem_methods* HeapMethods() { return &kHeapMethods; }

}  // namespace orv::sqlite_port
