#pragma once

#include <dlfcn.h>

#include <memory>
#include <stdexcept>

#include "orv/zq_message.h"

namespace inbox {

// The module, loaded for the object's life, and its functions under their own names.
class LoadedModule {
  struct Unload {
    void operator()(void* handle) const { dlclose(handle); }
  };

  static void* Required(void* found) {
    if (found == nullptr) throw std::runtime_error(dlerror());
    return found;
  }

  const std::unique_ptr<void, Unload> handle_;

 public:
  // Throws when the file cannot be loaded or lacks a function.
  explicit LoadedModule(const char* path) : handle_(Required(dlopen(path, RTLD_NOW))) {}

// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is declared here.
#define INBOX_IMPORT(name)       \
  decltype(&::name) const name = \
      reinterpret_cast<decltype(&::name)>(Required(dlsym(handle_.get(), #name)))

  INBOX_IMPORT(module_start);
  INBOX_IMPORT(module_stop);
  INBOX_IMPORT(orvZqMessageInit);
  INBOX_IMPORT(orvZqMessageInitWithParam);
  INBOX_IMPORT(orvZqMessageTerm);
  INBOX_IMPORT(orvZqMessageAbort);
  INBOX_IMPORT(orvZqMessageSyncMessage);
  INBOX_IMPORT(orvZqMessageGetEntryCount);
  INBOX_IMPORT(orvZqMessageGetEntries);
  INBOX_IMPORT(orvZqMessageGetMessage);
  INBOX_IMPORT(orvZqMessageGetAttachedData);
  INBOX_IMPORT(orvZqMessageSetMessageFlag);

#undef INBOX_IMPORT
};

}  // namespace inbox
