#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "oyl/text/fixed_text.h"

namespace orv::mail_client {

// An answer of the service, which may be shorter than its type; the rest of `body` is zero. Every
// `field` below is a part of `body`.
template <typename Answer>
struct Received {
  // Whether the service sent all of the field.
  template <typename Field>
  bool Has(const Field& field) const {
    return Has(&field, sizeof(Field));
  }
  bool Has(const void* field, size_t length) const {
    const auto* begin = reinterpret_cast<const char*>(&body);
    return static_cast<size_t>(static_cast<const char*>(field) - begin) + length <= size;
  }

  // Empty unless the text ends, with its terminator, inside both its field and the answer.
  template <size_t N>
  std::optional<std::string_view> Text(const oyl::FixedText<N>& field) const {
    const std::string_view text = field.view();
    if (text.size() == N || !Has(&field, text.size() + 1)) return std::nullopt;
    return text;
  }

  // For a text that is cut to fit, and so may fill its field.
  template <size_t N>
  bool HasTextToCut(const oyl::FixedText<N>& field) const {
    return Has(field) || Text(field);
  }

  Answer body = {};
  size_t size = 0;
};

}  // namespace orv::mail_client
