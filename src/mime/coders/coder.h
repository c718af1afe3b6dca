// What the coders have in common. Each reads the source of a context from its position on and
// writes to its destination. `out`, if given, receives the bytes written, and a count `n` of 0
// stands for all of the source.
//
// A full destination answers kErrOutputFull in an encoder and kErrOutputIncomplete in a decoder.
#pragma once

#include <algorithm>
#include <cstdint>

#include "mime/access/data_access.h"

namespace orv::mime {

// Runs `code`, and tells `out` how much it wrote.
template <typename Code>
int32_t RunCoder(uint32_t* out, MimeDataAccess& ctx, Code code) {
  const uint32_t before = ctx.dst.written();
  const int32_t result = code();
  if (out != nullptr) *out = ctx.dst.written() - before;
  return ctx.src.Checked(result);
}

// The bytes that a coder is to take for the count `n`.
inline uint32_t InputSize(const DataSource& src, uint32_t n) {
  return n == 0 ? src.left() : std::min(n, src.left());
}

}  // namespace orv::mime
