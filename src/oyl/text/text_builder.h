#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "oyl/text/oyl_string.h"

namespace orv::oyl {

// Puts a text together from many pieces, with one test for memory at the end: after a piece that
// did not fit, the others are ignored and Finish() fails.
class TextBuilder {
 public:
  TextBuilder& operator<<(std::string_view text) {
    ok_ = ok_ && text_.Append(text);
    return *this;
  }
  TextBuilder& operator<<(char character) { return *this << std::string_view(&character, 1); }
  // In decimal.
  TextBuilder& operator<<(std::integral auto number) {
    return AppendDecimal(static_cast<int64_t>(number));
  }

  bool ok() const { return ok_; }
  // The text so far; incomplete unless ok().
  std::string_view view() const { return text_; }

  // Moves the text into `out`. False, with `out` untouched, when a piece was lost.
  [[nodiscard]] bool Finish(OylString& out) {
    if (ok_) out = std::move(text_);
    return ok_;
  }

 private:
  TextBuilder& AppendDecimal(int64_t number);

  OylString text_;
  bool ok_ = true;
};

}  // namespace orv::oyl
