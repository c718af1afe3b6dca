/*
 * Keeps a linked list of destructors, newest at the head, and runs those of one module on request.
 * Adding and taking hold a lock of the runtime manager, but a taken entry is copied out and its
 * destructor runs after the lock is released. Entries come from eight static places first, and
 * from the global heap when these are full.
 */
#include "oyl/runtime/exit_list.h"

#include <algorithm>
#include <array>
#include <optional>

#include "oyl/memory/unique_ptr.h"
#include "oyl/runtime/crt_manager.h"

namespace orv::oyl {
namespace {

struct ExitEntry {
  ExitEntry* next = nullptr;
  void (*destructor)(void* object) = nullptr;  // Null while a static entry is free.
  void* object = nullptr;
  ModuleHandle module = nullptr;
};

class ExitListLock {
 public:
  ExitListLock() : slots_(CrtMgrGet()) {
    if (slots_ == nullptr) platform::Trap();
    CrtMgrLock(*slots_, kExitListSlot);
  }
  ExitListLock(const ExitListLock&) = delete;
  ExitListLock& operator=(const ExitListLock&) = delete;
  ~ExitListLock() { CrtMgrUnlock(*slots_, kExitListSlot); }

 private:
  CrtLockSlots* const slots_;
};

class ExitList {
 public:
  bool Add(ExitEntry added) {
    ExitListLock lock;
    ExitEntry* entry = NewEntry();
    if (entry == nullptr) return false;
    added.next = newest_;
    *entry = added;
    newest_ = entry;
    return true;
  }

  std::optional<ExitEntry> TakeNewest(const ModuleHandle* handle) {
    // Taken even for a null handle, so that a missing runtime manager stops the process in that
    // case too.
    ExitListLock lock;
    if (handle == nullptr) return std::nullopt;
    // Points at the link that leads to the entry, be it newest_ or another entry's next, so
    // removing the head needs no separate case.
    ExitEntry** link = &newest_;
    while (*link != nullptr && (*link)->module != *handle) link = &(*link)->next;
    if (*link == nullptr) return std::nullopt;
    // Copied because DeleteEntry() may free the entry, whose fields are still needed.
    const ExitEntry taken = **link;
    DeleteEntry(*link);
    *link = taken.next;
    return taken;
  }

 private:
  ExitEntry* NewEntry() {
    for (ExitEntry& entry : static_entries_) {
      if (entry.destructor == nullptr) return &entry;
    }
    return MakeUnique<ExitEntry>().release();
  }

  void DeleteEntry(ExitEntry* entry) {
    entry->destructor = nullptr;
    const bool is_static = std::any_of(static_entries_.begin(), static_entries_.end(),
                                       [entry](const ExitEntry& other) { return &other == entry; });
    if (!is_static) HeapDeleter()(entry);
  }

  ExitEntry* newest_ = nullptr;
  // The first registrations come before there is a heap.
  std::array<ExitEntry, 8> static_entries_;
};

constinit ExitList exit_list;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier)

int32_t __aeabi_atexit(void* object, void (*destructor)(void* object), const ModuleHandle* handle) {
  return exit_list.Add({.destructor = destructor, .object = object, .module = *handle}) ? 0 : 1;
}

void __cxa_finalize(const ModuleHandle* handle) {
  // The search starts again at the head, so an entry that the last destructor added for this
  // module comes next.
  while (const std::optional<ExitEntry> entry = exit_list.TakeNewest(handle)) {
    entry->destructor(entry->object);
    // The last handler of all deletes the lock of the list.
    if (CrtMgrGet() == nullptr) return;
  }
}

// NOLINTEND(bugprone-reserved-identifier)

}  // namespace orv::oyl
