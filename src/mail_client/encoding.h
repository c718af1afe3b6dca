#pragma once

#include <cstdint>

namespace orv::mail_client {

// The encodings in which the client takes texts from its caller and gives texts back. Whichever is
// set, a text travels as a `const char*` to its first byte, and ends with a zero unit.
enum class Encoding : int32_t { kUtf16 = 0, kUtf8 = 1, kShiftJis = 2 };

}  // namespace orv::mail_client
