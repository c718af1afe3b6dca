/*
 * Builds an address field from parallel arrays of names and addr-specs. mimeCreateAddressHeader
 * checks the arguments before it opens the output, then has an AddressWriter put the addresses one
 * after another with commas between them. The writer keeps the column of the current line, which
 * decides where to fold. Its Put reports no errors, so the status of the context has to be read at
 * the end.
 */
#include "mime/header/address_writer.h"

#include "mime/access/data_access.h"
#include "mime/header/field_writer.h"
#include "mime/log.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

constexpr std::string_view kSeparator = ", ";
constexpr std::string_view kEmptyAngleAddress = " <>";

int32_t CheckAddrSpecs(const char* const* addr_specs, uint32_t count) {
  if (count == 0) return Fail(kMimeApi, kErrInvalid, "mimeCreateAddressHeader : arrayNum == NULL");
  if (addr_specs == nullptr) {
    return Fail(kMimeApi, kErrInvalid, "mimeCreateAddressHeader : pAddrSpec == NULL");
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (addr_specs[i] == nullptr) {
      return Fail(kMimeApi, kErrInvalid, "mimeCreateAddressHeader : pAddrSpec[%d] == NULL", i);
    }
    // A CR or LF inside an address would end the line, and what follows could pass for another
    // header field.
    if (HasLineBreak(oyl::ViewOf(addr_specs[i]))) return kErrInvalid;
  }
  return kOk;
}

class AddressWriter {
 public:
  explicit AddressWriter(MimeDataAccess& ctx) : ctx_(ctx) {}

  void Put(std::string_view text) {
    ctx_.dst.Put(text);
    column_ += text.size();
  }

  void FoldUnlessRoomFor(std::string_view text) {
    if (column_ + text.size() > kLineWidth) column_ = PutFold(ctx_.dst);
  }

  int32_t PutAddress(const char16_t* display_name, std::string_view addr_spec) {
    const bool named = display_name != nullptr;
    if (const int32_t result = named ? PutDisplayName(display_name) : kOk; result != kOk) {
      return Fail(kMimeApi, FullOrFailed(result),
                  "mimeCreateAddressHeader : mimeEncodeParam error");
    }
    FoldUnlessRoomFor(addr_spec);
    if (named) Put("<");
    Put(addr_spec);
    if (named) Put(">");
    return kOk;
  }

 private:
  int32_t PutDisplayName(const char16_t* name) {
    // When the run reaches the terminating zero, it covers the whole name, which then goes between
    // quotes. The opening quote is put first, so that the column given to mimeEncodeParam includes
    // it.
    const bool printable = name[getCharRun(name)] == 0;
    if (printable) Put("\"");
    const int32_t result = mimeEncodeParam(&ctx_, &column_, name, column_, true);
    if (printable) Put("\"");
    // Leaves out the space when " <>" would not fit. An address of three or more characters then
    // makes PutAddress fold before it.
    if (column_ + kEmptyAngleAddress.size() <= kLineWidth) Put(" ");
    return result;
  }

  MimeDataAccess& ctx_;
  uint32_t column_ = 0;
};

}  // namespace

int32_t mimeCreateAddressHeader(MimeData* out, const char16_t* const* display_names,
                                const char* const* addr_specs, uint32_t count,
                                const char* field_name) {
  if (out == nullptr) {
    return Fail(kMimeApi, kErrNullDestination, "mimeCreateAddressHeader : pAddressHeader == NULL");
  }
  if (const int32_t result = CheckAddrSpecs(addr_specs, count); result != kOk) return result;
  if (HasLineBreak(oyl::ViewOf(field_name))) return kErrInvalid;
  MimeDataAccess ctx;
  if (const int32_t result = OpenForWriting(ctx, *out); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateAddressHeader : data access error");
  }
  StartCaches(ctx);

  AddressWriter writer(ctx);
  if (field_name != nullptr) {
    writer.Put(field_name);
    writer.Put(": ");
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) {
      writer.FoldUnlessRoomFor(kSeparator);
      writer.Put(kSeparator);
    }
    // Without the array, or with a null entry in it, the address stands alone and gets no
    // brackets.
    const char16_t* name = display_names == nullptr ? nullptr : display_names[i];
    if (const int32_t result = writer.PutAddress(name, addr_specs[i]); result != kOk) return result;
  }
  // The NUL needs room in the output like any other character, and comes off the size once the
  // output is finished.
  ctx.dst.Put('\0');
  if (const int32_t result = FinishOutput(ctx, *out, ctx.Status()); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateAddressHeader : output buffer overflow");
  }
  --out->size;
  return kOk;
}

}  // namespace orv::mime
