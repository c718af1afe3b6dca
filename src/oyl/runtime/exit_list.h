// The list of what is to be destroyed when a module stops. These are the module's own functions;
// they do not replace the C library's. Both stop the process when the runtime manager is not there.
#pragma once

#include <cstdint>

namespace orv::oyl {

// A word whose value stands for a module.
using ModuleHandle = const void*;

// NOLINTBEGIN(bugprone-reserved-identifier)

// Registers `destructor(object)` under the value of `*handle`. Answers 0, or 1 without memory. The
// first eight entries need none.
int32_t __aeabi_atexit(void* object, void (*destructor)(void* object), const ModuleHandle* handle);

// Runs and removes the entries that were registered under the value of `*handle`, newest first,
// including those that a destructor registers meanwhile. A null `handle` runs nothing.
void __cxa_finalize(const ModuleHandle* handle);

// NOLINTEND(bugprone-reserved-identifier)

}  // namespace orv::oyl
