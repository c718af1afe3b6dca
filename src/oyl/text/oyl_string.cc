/*
 * Implements a growable string for two character types, with its buffer on the global heap. Text
 * is changed by reserving room, writing the characters and then calling SetLength(), which keeps
 * the terminator in place. An empty string gives up its buffer and points at a shared empty text,
 * which a capacity of 0 marks as not its own.
 */
#include "oyl/text/oyl_string.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <functional>

#include "oyl/memory/global_heap.h"
#include "oyl/runtime/static_object.h"

namespace orv::oyl {
namespace {

constexpr size_t kMaxFormattedLength = 255;

constinit std::array<StaticObject<OylWString>, 3> empty_wide_strings;

}  // namespace

template <typename Char>
bool BasicString<Char>::Assign(View text) {
  if (text.data() == text_ && text.size() == length_) return true;
  // Built apart, so that a failure leaves this string as it was and `text` may be a part of it.
  BasicString copy;
  if (!copy.Append(text)) return false;
  Swap(copy);
  return true;
}

template <typename Char>
bool BasicString<Char>::Append(View text) {
  if (text.empty()) return true;
  const size_t length = length_ + text.size();
  if (length > capacity_) {
    // The buffer may move, and `text` with it.
    const bool own =
        !std::less<>()(text.data(), text_) && std::less<>()(text.data(), text_ + length_);
    const size_t position = own ? text.data() - text_ : 0;
    // Grows by at least half to make repeated appends cheap: from capacity 10, a length of 11
    // reserves 15 and a length of 40 reserves 40.
    if (!Reserve(std::max<size_t>(length, capacity_ + capacity_ / 2))) return false;
    if (own) text = View(text_ + position, text.size());
  }
  std::copy(text.begin(), text.end(), text_ + length_);
  SetLength(length);
  return true;
}

template <typename Char>
bool BasicString<Char>::Resize(size_t length) {
  if (length > length_) {
    if (!Reserve(length)) return false;
    std::fill(text_ + length_, text_ + length, Char());
  }
  SetLength(length);
  return true;
}

template <typename Char>
bool BasicString<Char>::Substring(size_t position, size_t count, BasicString& part) const {
  // A position at or past the end gives an empty part and does not reach substr(), which would
  // throw beyond the end.
  return part.Assign(position < length_ ? view().substr(position, count) : View());
}

template <typename Char>
void BasicString<Char>::Erase(size_t position, size_t count) {
  if (position >= length_) return;
  // Subtracting avoids overflow in position + count. With length 5 and position 3, a huge count
  // becomes 2.
  count = std::min(count, length_ - position);
  View::traits_type::move(text_ + position, text_ + position + count, length_ - position - count);
  SetLength(length_ - count);
}

template <typename Char>
void BasicString<Char>::Clear() {
  if (capacity_ != 0) GlobalHeapFree(text_);
  text_ = shared_empty_;
  length_ = 0;
  capacity_ = 0;
}

template <typename Char>
bool BasicString<Char>::Reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  // This bound also keeps the byte count and the 32-bit capacity from overflowing.
  if (capacity > kGlobalHeapSize) return false;
  // The shared empty text is not a heap block, so a first buffer is asked for with null. The extra
  // character is the terminator, which capacity_ leaves out.
  void* text = GlobalHeapRealloc(capacity_ != 0 ? text_ : nullptr, (capacity + 1) * sizeof(Char));
  if (text == nullptr) return false;
  text_ = static_cast<Char*>(text);
  capacity_ = static_cast<uint32_t>(capacity);
  return true;
}

template <typename Char>
void BasicString<Char>::SetLength(size_t length) {
  // Returning here also keeps the terminator from being written into the shared empty text.
  if (length == 0) {
    Clear();
    return;
  }
  length_ = static_cast<uint32_t>(length);
  text_[length] = Char();
}

template class BasicString<char>;
template class BasicString<char16_t>;

bool FormatString(OylString& target, const char* format, ...) {
  char text[kMaxFormattedLength + 1] = {};
  va_list arguments;
  va_start(arguments, format);
  // Cuts longer output: of 300 characters the first 255 are kept, and the cut is not reported.
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // Comes after the formatting, so an argument may point into `target`. If Assign() then fails,
  // `target` is left empty.
  target.Clear();
  return target.Assign(text);
}

void InitEmptyWideStrings() {
  for (StaticObject<OylWString>& string : empty_wide_strings) string.Create();
}

}  // namespace orv::oyl
