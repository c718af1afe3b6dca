// The framework's owned strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace orv::oyl {

// The characters of a NUL-terminated text. A null pointer counts as the empty text.
template <typename Char>
constexpr std::basic_string_view<Char> ViewOf(const Char* text) {
  return text == nullptr ? std::basic_string_view<Char>() : std::basic_string_view<Char>(text);
}

// A NUL-terminated text on the global heap. An empty one holds no memory.
//
// Whatever can need memory answers false, leaving the string as it was, when there is none; for
// that reason a string is moved but never copied implicitly. A text that is passed in may lie
// inside the string itself.
template <typename Char>
class BasicString {
 public:
  using View = std::basic_string_view<Char>;
  static constexpr size_t npos = View::npos;

  constexpr BasicString() = default;
  BasicString(BasicString&& other) noexcept { Swap(other); }
  BasicString& operator=(BasicString&& other) noexcept {
    BasicString(std::move(other)).Swap(*this);
    return *this;
  }
  ~BasicString() { Clear(); }

  [[nodiscard]] bool Assign(View text);
  [[nodiscard]] bool Assign(const Char* text) { return Assign(ViewOf(text)); }
  // Takes constant time on average.
  [[nodiscard]] bool Append(View text);
  // New characters are zero.
  [[nodiscard]] bool Resize(size_t length);

  // Gives `part` up to `count` characters from `position` on; none when that is past the end.
  [[nodiscard]] bool Substring(size_t position, size_t count, BasicString& part) const;
  // Removes up to `count` characters from `position` on.
  void Erase(size_t position, size_t count);
  void Clear();

  void Swap(BasicString& other) {
    std::swap(text_, other.text_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
  }

  const Char* c_str() const { return text_; }
  // For changing the size() characters in place.
  Char* data() { return text_; }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  View view() const { return View(text_, length_); }
  operator View() const { return view(); }  // NOLINT(google-explicit-constructor)

  friend bool operator==(const BasicString& string, View text) { return string.view() == text; }

 private:
  [[nodiscard]] bool Reserve(size_t capacity);
  void SetLength(size_t length);

  // What every empty string points at. Never written.
  static constinit inline Char shared_empty_[1] = {};

  Char* text_ = shared_empty_;
  uint32_t length_ = 0;
  uint32_t capacity_ = 0;  // Without the terminator.
};

extern template class BasicString<char>;
extern template class BasicString<char16_t>;

using OylString = BasicString<char>;
using OylWString = BasicString<char16_t>;  // UTF-16.

// Gives `target` the first 255 characters that printf would write. False, with `target` empty,
// when there is no memory.
[[nodiscard, gnu::format(printf, 2, 3)]] bool FormatString(OylString& target, const char* format,
                                                           ...);

// Static initialiser: creates the framework's three empty wide strings.
void InitEmptyWideStrings();

}  // namespace orv::oyl
