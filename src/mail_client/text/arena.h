#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "oyl/memory/vector.h"

namespace orv::mail_client {

// The scratch memory of the texts that an operation converts or gives out. All of it lives until
// the next Reset(). Each text starts at an even address and is followed by two zero bytes, so that
// it can be read in either width.
class Arena {
 public:
  static constexpr size_t kSize = 32768;
  static constexpr size_t kTerminatorSize = 2;

  // Also frees the held block.
  void Reset();
  // Reset(), leaving no trace of the earlier texts.
  void Wipe();

  // Copies `text`. Null, changing nothing, when it does not fit.
  [[nodiscard]] const char* Place(std::string_view text);
  // The same for `length` bytes that were written at the cursor.
  [[nodiscard]] const char* Claim(size_t length);

  char* cursor() { return bytes_.data() + used_; }
  size_t remaining() const { return kSize - used_; }
  bool Contains(const char* text) const;

  // Replaces the held block, which takes what the arena has no room for, by `size` zero bytes and a
  // terminator. Null when there is no memory.
  [[nodiscard]] char* Hold(size_t size);
  // Moves `text` from the arena into the held block and empties the arena. Null, with the arena as
  // it was, when there is no memory.
  [[nodiscard]] const char* Evacuate(std::string_view text);

 private:
  bool HasRoomFor(size_t length) const { return length + kTerminatorSize <= remaining(); }

  alignas(char16_t) std::array<char, kSize> bytes_ = {};
  size_t used_ = 0;
  oyl::Vector<char> held_;
};

}  // namespace orv::mail_client
