// The one loop behind every string converter.
#pragma once

#include <cstdint>

#include "charset/context.h"
#include "charset/error.h"
#include "charset/loop/converter.h"

namespace orv::charset {

// Lengths are in the units of their own side.
struct Request {
  const uint8_t* source;
  uint32_t source_length;     // 0 when the source is 0-terminated.
  uint8_t* output = nullptr;  // Null to measure.
  uint32_t room = 0;
};

// With an output: what fitted. Without: what was read, and what it needs.
struct Outcome {
  CesErrorCode code = 0;
  uint32_t consumed = 0;
  uint32_t length = 0;
};

// Writes no terminator. Leaves `context` ready to continue after the consumed units, and fills its
// error record.
Outcome RunConversionLoop(const Converter& converter, UcsContext& context, const Request& request);

}  // namespace orv::charset
