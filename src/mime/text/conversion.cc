#include "mime/text/conversion.h"

#include <algorithm>

#include "mime/access/data_access.h"
#include "mime/log.h"
#include "mime/text/converter.h"

namespace orv::mime {
namespace {

using charset::UcsContext;

constexpr bool IsUnconvertible(int32_t state) {
  return state == charset::kErrTruncated || state == charset::kErrMalformed ||
         state == charset::kErrInvalidCharacter || state == charset::kErrNoMapping ||
         state == charset::kErrOutOfRange;
}

int32_t ResultOf(int32_t state, bool measuring) {
  if (state >= 0) return kOk;
  if (!measuring) LogWarning("[WARNING] mimeCctEncode : output data incomplete");
  LogWarning("mimeCctEncode : state error (%x)", state);
  if (IsUnconvertible(state)) return kErrUnconvertible;
  const bool is_our_own = state >= kErrNoMemory;
  if (is_our_own) return state;
  return measuring ? Warn(state, "mimeCctEncode : state == error") : kErrOutputIncomplete;
}

// A text in memory on its way to a destination.
class TextConversion {
 public:
  TextConversion(std::string_view text, MimeCharset from, const UcsContext* stream)
      : text_(text), from_(from) {
    if (stream != nullptr) stream_ = *stream;
  }

  const UcsContext& stream() const { return stream_; }

  // Sets the destination's size. The outcome's state is a result of this library.
  ConversionOutcome Into(MimeData& dst, bool text_was_cut) {
    const bool in_memory = dst.location == MIME_DATA_MEMORY && dst.place != nullptr;
    const bool in_file = IsFileDestination(dst);
    ConversionOutcome outcome = in_memory ? IntoMemory(dst)
                                : in_file ? IntoFile(dst, text_was_cut)
                                          : Measure(dst.charset);
    if (text_was_cut && (outcome.state >= 0 || outcome.state == charset::kErrTruncated)) {
      outcome.state = kErrOutputIncomplete;
    }
    outcome.state = ResultOf(outcome.state, !in_memory && !in_file);
    dst.size = outcome.size;
    return outcome;
  }

 private:
  bool more_follows() const { return (stream_.stream_flags & charset::kMoreFollows) != 0; }

  ConversionOutcome Measure(MimeCharset to) const {
    UcsContext scratch = stream_;
    return RunConverter({.charset = to}, text_, from_, scratch);
  }

  ConversionOutcome IntoMemory(const MimeData& dst) {
    UcsContext after = stream_;
    ConversionOutcome outcome = RunConverter(dst, text_, from_, after);
    // More room would not help a whole text that cannot be converted further on.
    if (outcome.state == charset::kErrBufferTooSmall && !more_follows()) {
      if (const int32_t state = Measure(dst.charset).state; state < 0) outcome.state = state;
    }
    stream_ = after;
    return outcome;
  }

  ConversionOutcome IntoFile(MimeData& dst, bool text_was_cut) {
    const ConversionOutcome needed = Measure(dst.charset);
    const bool keeps_front = (more_follows() && IsUnconvertible(needed.state)) ||
                             (text_was_cut && needed.state == charset::kErrTruncated);
    if (needed.state < 0 && !keeps_front) return {needed.state};
    const bool too_long = needed.size > kMaxConvertedFileSize;
    if (too_long) LogWarning("mimeCctEncode : dst data size over %d", kMaxConvertedFileSize);

    const uint32_t size = std::min(needed.size, kMaxConvertedFileSize);
    oyl::OylString buffer;
    if (!buffer.Resize(size + UnitSize(dst.charset))) {
      return {Fail(kCct, kErrNoMemory, "mimeCctEncode : malloc error")};
    }
    ConversionOutcome outcome = RunConverter(
        MemoryDestination(buffer.data(), buffer.size(), dst.charset), text_, from_, stream_);
    if (too_long) outcome.state = kErrOutputIncomplete;
    if (!too_long && needed.state < 0) outcome.state = needed.state;
    outcome.size = std::min(outcome.size, size);
    if (WriteWhole(dst, buffer.view().substr(0, outcome.size)) != kOk) {
      return {Fail(kCct, kErrFailed, "mimeCctEncode : data access errror")};
    }
    return outcome;
  }

  const std::string_view text_;
  const MimeCharset from_;
  UcsContext stream_;
};

// Reads as much of a source file as one conversion takes. `cut` says whether there is more.
int32_t LoadSourceFile(const MimeData& src, oyl::OylString& text, bool& cut) {
  const int64_t size = mimeGetDataSize(&src);
  if (size <= 0) return Fail(kCct, kErrFailed, "mimeCctEncode : src file size zero");
  cut = size > kMaxConvertedFileSize;
  if (cut) LogWarning("mimeCctEncode : src data size over %d", kMaxConvertedFileSize);
  MimeDataAccess ctx;
  if (const int32_t result = mimeDataAccessOpen(&ctx, nullptr, &src); result != kOk) {
    return Fail(kCct, result, "mimeCctEncode : data access error");
  }
  return ReadAll(ctx, std::min(ctx.src.size(), kMaxConvertedFileSize), text);
}

}  // namespace

int32_t mimeCctEncode(uint32_t* consumed, MimeData* dst, const MimeData* src, UcsContext* stream) {
  if (src == nullptr) return kErrNullSource;
  if (dst == nullptr) return kErrNullDestination;
  const bool from_file = src->location == MIME_DATA_FILE;
  oyl::OylString file_text;
  bool cut = false;
  if (from_file) {
    if (const int32_t result = LoadSourceFile(*src, file_text, cut); result != kOk) return result;
  } else if (src->location != MIME_DATA_MEMORY || src->place == nullptr) {
    return Fail(kCct, kErrFailed, "mimeCctEncode : src buff null");
  } else if (src->size == 0) {
    return kErrEmptySource;
  }

  TextConversion conversion(from_file ? file_text.view() : src->view(), src->charset, stream);
  const ConversionOutcome outcome = conversion.Into(*dst, cut);
  if (consumed != nullptr) *consumed = outcome.consumed;
  if (stream != nullptr) *stream = conversion.stream();
  return outcome.state;
}

int32_t mimeCctConvert(MimeData* dst, const MimeData* src) {
  return mimeCctEncode(nullptr, dst, src, nullptr);
}

int32_t ConvertToUcs2(MimeData& dst, std::string_view text, MimeCharset from) {
  dst.charset = kCharsetUcs2;
  return TextConversion(text, from, nullptr).Into(dst, false).state;
}

int32_t ConvertFromUcs2(oyl::OylString& converted, const MimeData& text, MimeCharset to) {
  MimeData measured = {.charset = to};
  if (const int32_t result = mimeCctConvert(&measured, &text); result != kOk) return result;
  if (!converted.Resize(measured.size + 1)) return kErrNoMemory;
  MimeData dst = MemoryDestination(converted.data(), converted.size(), to);
  const int32_t result = mimeCctConvert(&dst, &text);
  converted.Erase(dst.size, converted.size());
  return result;
}

}  // namespace orv::mime
