// The signed-in user (OrvZqManager), as the file profile.conf of the device folder describes them.
#pragma once

#include <cstdint>
#include <optional>

namespace orv::platform {

// NUL-terminated texts.
struct Profile {
  char online_id[64] = {};
  char domain[128] = {};
  char communication_id[16] = {};  // May be empty.
};

// Reads the file anew. Empty when nobody is signed in: there is no file, it lacks the online id or
// the domain, or a value is too long.
std::optional<Profile> ReadProfile();

inline constexpr int32_t kSignedIn = 1;

// Answers kSignedIn or 0.
int32_t QuerySignIn();

}  // namespace orv::platform
