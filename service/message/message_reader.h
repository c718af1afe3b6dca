#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mime/header/fields.h"

namespace orv::service {

// The first addresses of a field.
struct AddressList {
  std::string encoded;  // As the header has them, on one line.
  std::vector<std::string> addr_specs;
};

// Reads a message with the MIME library, which needs the framework's runtime. Nothing fails: what
// cannot be read is empty. A `limit` counts bytes, and cuts only between characters or addresses.
class MessageReader {
 public:
  // `message` has CR LF line ends and outlives the reader.
  explicit MessageReader(std::string_view message);

  // The value of a header field, on one line and not decoded.
  std::string Field(const char* name, mime::FieldScope scope = mime::kFirstField) const;
  // An address whose name does not fit is kept without it.
  AddressList Addresses(const char* name, size_t max_count, size_t limit) const;
  // The start of the first text/plain part, in UTF-8.
  std::string Text(size_t limit) const;
  bool HasAttachment() const;

 private:
  std::string_view message_;
  std::string_view header_;
};

// A field's value in UTF-8. It may hold encoded words, or be UTF-8 already.
std::string DecodeField(std::string_view value, size_t limit);

}  // namespace orv::service
