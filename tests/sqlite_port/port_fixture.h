/*
 * Gives the tests a running SQLite and a way to call its default VFS without a database
 * connection. PortTest starts the library on top of a fault seam and a runtime, and VfsFile then
 * opens, locks, writes and closes through the VFS registered there.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "sqlite_port/engine.h"
#include "sqlite_port/vfs.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::sqlite_port {

inline constexpr int kReadOnly = SQLITE_OPEN_READONLY;
inline constexpr int kWritable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

inline sqlite3_vfs* Vfs() { return sqlite3_vfs_find(nullptr); }

// A file opened straight through the VFS.
class VfsFile {
 public:
  // The vector zeroes the storage, so pMethods is null until xOpen sets it. A failed open does not
  // throw; it shows in `result`.
  explicit VfsFile(const char* name, int flags = kWritable) : storage_(Vfs()->szOsFile) {
    result = Vfs()->xOpen(Vfs(), name, get(), flags, &out_flags);
  }
  ~VfsFile() {
    // A file that the test has closed still has its methods and is closed again here; the port
    // answers SQLITE_IOERR, which is dropped.
    if (get()->pMethods != nullptr) Close();
  }

  sqlite3_file* get() { return reinterpret_cast<sqlite3_file*>(storage_.data()); }
  const sqlite3_io_methods* operator->() { return get()->pMethods; }

  int Close() { return get()->pMethods->xClose(get()); }
  int Lock(int level) { return get()->pMethods->xLock(get(), level); }
  int Unlock(int level) { return get()->pMethods->xUnlock(get(), level); }
  int Write(const std::string& text, int offset) {
    return get()->pMethods->xWrite(get(), text.data(), static_cast<int>(text.size()), offset);
  }
  int Level() {
    int level = -1;
    get()->pMethods->xFileControl(get(), SQLITE_FCNTL_LOCKSTATE, &level);
    return level;
  }

  int result = 0;
  int out_flags = 0;

 private:
  std::vector<std::byte> storage_;
};

class PortTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartSqlite()); }
  void TearDown() override { StopSqlite(); }

  // Declared before `runtime_` and so destroyed after it: the seam is still installed while the
  // runtime checks for leaks and shuts down.
  test::Faults faults_;
  test::ScopedRuntime runtime_;
};

}  // namespace orv::sqlite_port
