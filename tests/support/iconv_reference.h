/*
 * Converts text with iconv so that tests can compare another converter's results with it. One
 * descriptor serves call after call, and Into() returns it to its initial state each time.
 */
#pragma once

#include <iconv.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orv::test {

// The C library's converter, as an independent reference.
class IconvReference {
 public:
  IconvReference(const std::string& from, const std::string& to)
      : descriptor_(iconv_open(to.c_str(), from.c_str())) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert " + from + " to " + to);
    }
  }
  IconvReference(const IconvReference&) = delete;
  ~IconvReference() { iconv_close(descriptor_); }

  // The bytes written, or nothing unless all of `text` was converted.
  std::optional<size_t> Into(std::string_view text, char* output, size_t size) {
    char* input = const_cast<char*>(text.data());
    size_t left = text.size();
    size_t room = size;
    const size_t result = iconv(descriptor_, &input, &left, &output, &room);
    // Without input, iconv writes whatever closing sequence a stateful encoding needs and resets
    // the descriptor. Done before the result is checked, so that a failed text does not affect the
    // next one.
    iconv(descriptor_, nullptr, nullptr, &output, &room);
    // Invalid or incomplete input and a full buffer all end here.
    if (result == static_cast<size_t>(-1)) return std::nullopt;
    return size - room;
  }

  std::optional<std::string> operator()(std::string_view text) {
    // Allows four bytes for each input byte and four more, so "ab" gets 12.
    std::string output(4 * text.size() + 4, '\0');
    const std::optional<size_t> size = Into(text, output.data(), output.size());
    if (!size) return std::nullopt;
    output.resize(*size);
    return output;
  }

 private:
  iconv_t descriptor_;
};

}  // namespace orv::test
