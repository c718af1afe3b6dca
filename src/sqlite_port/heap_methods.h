// SQLite's memory, on the global heap.
#pragma once

#include <sqlite3.h>

namespace orv::sqlite_port {

const sqlite3_mem_methods* HeapMethods();

}  // namespace orv::sqlite_port
