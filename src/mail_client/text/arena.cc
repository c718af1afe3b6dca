#include "mail_client/text/arena.h"

#include <algorithm>
#include <functional>

namespace orv::mail_client {

void Arena::Reset() {
  used_ = 0;
  held_ = {};
}

void Arena::Wipe() {
  Reset();
  bytes_.fill('\0');
}

const char* Arena::Place(std::string_view text) {
  if (!HasRoomFor(text.size())) return nullptr;
  std::copy(text.begin(), text.end(), cursor());
  return Claim(text.size());
}

const char* Arena::Claim(size_t length) {
  if (!HasRoomFor(length)) return nullptr;
  char* text = cursor();
  const size_t padding = length % sizeof(char16_t);
  std::fill_n(text + length, kTerminatorSize + padding, '\0');
  used_ += length + kTerminatorSize + padding;
  return text;
}

bool Arena::Contains(const char* text) const {
  const std::less<> before;
  return !before(text, bytes_.data()) && before(text, bytes_.data() + kSize);
}

char* Arena::Hold(size_t size) {
  held_ = {};
  return held_.Resize(size + kTerminatorSize) ? held_.data() : nullptr;
}

const char* Arena::Evacuate(std::string_view text) {
  char* block = Hold(text.size());
  if (block == nullptr) return nullptr;
  std::copy(text.begin(), text.end(), block);
  used_ = 0;
  return block;
}

}  // namespace orv::mail_client
