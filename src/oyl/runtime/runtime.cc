/*
 * Runs the initialisers in order and ties what they register to one module handle, by which the
 * shut-down finds it again.
 */
#include "oyl/runtime/runtime.h"

#include "oyl/runtime/exit_list.h"

namespace orv::oyl {
namespace {

constinit ModuleHandle module_handle = nullptr;

}  // namespace

void RuntimeStartup(std::span<const Initializer> initializers) {
  // Its own address serves as a value unique in the process. It is set first because initialisers
  // register under it.
  module_handle = &module_handle;
  for (const Initializer initializer : initializers) {
    if (initializer != nullptr) initializer();
  }
}

void RuntimeShutdown() { __cxa_finalize(&module_handle); }

bool AtShutdown(void* object, void (*destructor)(void* object)) {
  return __aeabi_atexit(object, destructor, &module_handle) == 0;
}

}  // namespace orv::oyl
