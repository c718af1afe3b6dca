// The names under which SQLite's files are opened.
#pragma once

#include <array>

namespace orv::sqlite_port {

inline constexpr int kMaxPathname = 256;

// NUL-terminated.
using PlatformPath = std::array<char, kMaxPathname + 1>;

// Gives `path` the platform's spelling of `name` or, for a null `name`, that of a temporary file
// that does not exist yet. Answers SQLITE_OK, SQLITE_CANTOPEN when the path does not fit, or
// SQLITE_ERROR when the temporary area cannot be mounted. Any thread may call.
[[nodiscard]] int MakePlatformPath(const char* name, PlatformPath& path);

// The temporary area stays mounted from the first file that needs it until this call.
void UnmountTemporaryArea();

}  // namespace orv::sqlite_port
