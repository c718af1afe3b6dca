/*
 * Splits the value of an address field at its commas and takes single addresses apart.
 * mimeDataAccessInit counts the addresses and mimeGetAddress picks one out; both walk the source
 * with MoveToSeparator, so they agree on where an address ends. mimeGetAddrSpec and
 * mimeGetDisplayName work on one such address, which LoadAddress reads into memory: the first
 * keeps what the angle brackets enclose, the second what stands before them.
 */
#include "mime/header/address_reader.h"

#include <algorithm>

#include "mime/access/piece.h"
#include "mime/access/search.h"
#include "mime/header/encoded_words.h"
#include "mime/log.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxAddressSize = 0x8000;
constexpr uint32_t kMaxAddrSpecSize = 256;
constexpr size_t kNotFound = std::string_view::npos;

// Moves to the next comma that separates addresses. False, at the end, when there is none.
bool MoveToSeparator(DataSource& src) {
  bool quoted = false;
  bool in_comment = false;
  for (int c = src.Look(); c != DataSource::kEnd; c = src.Look()) {
    if (c == ',' && !quoted && !in_comment) return true;
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '(' || c == ')')) in_comment = c == '(';
    // A backslash takes the next character with it, so an escaped quote does not open or close a
    // quoted part.
    src.Skip(c == '\\' ? 2 : 1);
  }
  return false;
}

// `from` lies outside quotes.
size_t findCharOutsideQuotes(std::string_view text, char wanted, size_t from = 0) {
  bool quoted = false;
  for (size_t i = from; i < text.size(); i += text[i] == '\\' ? 2 : 1) {
    if (text[i] == wanted && !quoted) return i;
    if (text[i] == '"') quoted = !quoted;
  }
  return kNotFound;
}

// Searches forwards, since whether a character is quoted depends on the quotes before it. Going on
// from i + 1 works because a match lies outside quotes, as findCharOutsideQuotes requires of its
// start.
size_t findCharOutsideQuotesReverse(std::string_view text, char wanted) {
  size_t last = kNotFound;
  for (size_t i = findCharOutsideQuotes(text, wanted); i != kNotFound;
       i = findCharOutsideQuotes(text, wanted, i + 1)) {
    last = i;
  }
  return last;
}

// Cuts `text` down to what lies from `begin` to `end`, without the white space around it.
void KeepTrimmed(oyl::OylString& text, size_t begin, size_t end) {
  // The tail goes first, while `begin` still counts from the start of the full text. For blank
  // text find_last_not_of answers npos, and adding 1 makes that 0, so everything is erased.
  text.Erase(end, text.size());
  text.Erase(text.view().find_last_not_of(kWhiteSpace) + 1, text.size());
  text.Erase(0, text.view().find_first_not_of(kWhiteSpace, begin));
}

// Reads the text of one address for the operation named `caller`.
int32_t LoadAddress(oyl::OylString& text, const MimeData& address, const char* caller) {
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, &address) != kOk || ctx.src.size() == 0) {
    return Fail(kMimeApi, kErrFailed, "%s : data access error", caller);
  }
  // A longer address is not refused: it is logged, and its first 32768 bytes are used.
  if (ctx.src.size() > kMaxAddressSize) {
    LogError(kMimeApi, "%s : address data over %d byte", caller, kMaxAddressSize);
  }
  const int32_t result = ReadAll(ctx, std::min(ctx.src.size(), kMaxAddressSize), text);
  if (result == kErrNoMemory) LogError(kMimeApi, "%s : malloc error", caller);
  if (result == kErrFailed) LogError(kMimeApi, "%s : read error", caller);
  return result;
}

}  // namespace

int32_t mimeDataAccessInit(uint32_t* count, const MimeData* field) {
  if (field == nullptr) return kErrNullSource;
  if (count == nullptr) return kErrNullOutput;
  *count = 0;
  if (mimeGetDataSize(field) == 0) return kOk;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, field) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDataAccessInit : data access error");
  }
  if (skipSpaceSrc(&ctx) >= 0) {
    // One address more than there are separators: "a@x, b@y" gives 2. Empty places count too, so
    // "a@x," also gives 2, and mimeGetAddress answers kErrFailed for the second.
    for (*count = 1; MoveToSeparator(ctx.src); ctx.src.Skip(1)) ++*count;
  }
  return ctx.Status();
}

int32_t mimeGetAddress(MimeData* out, const MimeData* field, uint32_t index) {
  if (out == nullptr) return kErrNullDestination;
  if (field == nullptr) return kErrNullSource;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, field) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetAddress : data access error");
  }
  for (uint32_t passed = 0; passed < index; ++passed) {
    if (!MoveToSeparator(ctx.src)) return ctx.src.Checked(kErrNoAddress);
    ctx.src.Skip(1);
  }
  Range address = {.begin = ctx.src.position()};
  // The answer is not needed, because the last address ends where the data does. For index 1 of
  // "a@x, b@y" the range is 4 to 8, with the space still in it.
  MoveToSeparator(ctx.src);
  address.end = ctx.src.position();
  if (const int32_t status = ctx.Status(); status != kOk) return status;
  if (address.size() == 0) return Fail(kMimeApi, kErrFailed, "mimeGetAddress : address size zero");
  return DeliverPiece(ctx, *out, *field, address);
}

int32_t mimeGetAddrSpec(MimeData* out, const MimeData* address) {
  if (address == nullptr) return kErrNullSource;
  if (out == nullptr) return kErrNullDestination;
  if (OverwritesSource(*out, *address)) return kErrFailed;
  oyl::OylString text;
  if (const int32_t result = LoadAddress(text, *address, "mimeGetAddrSpec"); result != kOk) {
    return result;
  }
  // In `"A <b" <c@d>` the quoted bracket is passed over and c@d is left. Without an opening
  // bracket the text is taken from its start.
  const size_t opening = findCharOutsideQuotes(text, '<');
  KeepTrimmed(text, opening == kNotFound ? 0 : opening + 1,
              findCharOutsideQuotesReverse(text, '>'));
  const auto is_dropped = [](char c) { return !IsPrintable(static_cast<unsigned char>(c)); };
  text.Erase(std::remove_if(text.data(), text.data() + text.size(), is_dropped) - text.data(),
             text.size());
  if (text.size() > kMaxAddrSpecSize) {
    return Fail(kMimeApi, kErrFailed, "mimeGetAddrSpec : address len over %d", kMaxAddrSpecSize);
  }

  const int32_t result = WriteWhole(*out, {text.c_str(), text.empty() ? 0 : text.size() + 1});
  if (result != kOk) return Fail(kMimeApi, result, "mimeGetAddrSpec : output buffer overflow");
  out->size = text.size();
  return kOk;
}

int32_t mimeGetDisplayName(MimeData* out, const MimeData* address) {
  if (address == nullptr) return kErrNullSource;
  if (out == nullptr) return kErrNullDestination;
  if (OverwritesSource(*out, *address)) return kErrFailed;
  oyl::OylString text;
  if (const int32_t result = LoadAddress(text, *address, "mimeGetDisplayName"); result != kOk) {
    return result;
  }
  const size_t opening = findCharOutsideQuotes(text, '<');
  // Without an opening bracket nothing is kept, so a bare address ends in kErrNoDisplayName.
  KeepTrimmed(text, 0, opening == kNotFound ? 0 : opening);
  // Runs before the decoding, so quotes and parentheses that come out of an encoded word stay in
  // the name.
  stripCommentAndQuote(text);
  if (text.empty()) {
    out->size = 0;
    return kErrNoDisplayName;
  }
  const MimeData name = MemorySource(text.view());
  const int32_t result = mimeDecodeHeader(out, &name);
  if (result == kOk) return kOk;
  return Fail(kMimeApi, result, "mimeGetDisplayName : mimeDecodeHeader error");
}

}  // namespace orv::mime
