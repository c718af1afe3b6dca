// An operation of the MIME library, run into destinations of several sizes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mime/mime.h"
#include "support/require.h"

namespace orv::fuzz {

using MimeOperation = std::function<int32_t(mime::MimeData* out)>;

// What an operation answered, and the bytes that it says it wrote.
struct MimeOutput {
  int32_t result;
  std::string bytes = {};

  bool operator==(const MimeOutput&) const = default;
};

// The block has exactly the capacity, so that the address sanitizer sees any access beyond it.
inline MimeOutput IntoMemory(const MimeOperation& operation, uint32_t capacity) {
  std::vector<char> block(capacity);
  mime::MimeData out = mime::MemoryDestination(block.data(), capacity);
  const int32_t result = operation(&out);
  Require(out.size <= capacity, "the size of an output is within its capacity");
  return {result, std::string(out.view())};
}

// Measures the output, and writes it into a block that is `shortage` bytes too small for it and a
// terminator, or at least one byte long, and into one that is large enough. Answers the last.
inline MimeOutput MeasureAndWrite(const MimeOperation& operation, uint32_t shortage) {
  constexpr uint32_t kTerminatorSize = sizeof(char16_t);
  mime::MimeData measured;
  const int32_t measuring_result = operation(&measured);
  const uint32_t capacity = measured.size + kTerminatorSize;
  const MimeOutput whole = IntoMemory(operation, capacity);
  const MimeOutput cramped = IntoMemory(operation, capacity - shortage % capacity);
  if (measuring_result == mime::kOk && whole.result == mime::kOk) {
    const size_t size = whole.bytes.size();
    Require(measured.size == size || measured.size == size + kTerminatorSize,
            "measuring gives the size that is written");
    Require(cramped.result != mime::kOk || cramped == whole, "a cut output is no success");
  }
  Require(measuring_result != mime::kOk ||
              (whole.result != mime::kErrOutputFull && whole.result != mime::kErrOutputIncomplete),
          "the measured size is enough");
  return whole;
}

}  // namespace orv::fuzz
