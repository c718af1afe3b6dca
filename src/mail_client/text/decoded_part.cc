#include "mail_client/text/decoded_part.h"

#include "mail_client/results.h"
#include "mail_client/text/conversion.h"
#include "mail_client/text/mime_output.h"
#include "mime/parts/part_decoder.h"

namespace orv::mail_client {
namespace {

// Answers a code of the MIME library.
int32_t DecodeIntoHeldBlock(Arena& arena, const mime::MimeData& part, mime::MimeData& out) {
  mime::MimeData measure;
  const int32_t result = mime::mimeDecodePartAsText(&measure, &part);
  if (result != mime::kOk) return result;
  char* block = arena.Hold(measure.size);
  if (block == nullptr) return mime::kErrNoMemory;
  out = mime::MemoryDestination(block, measure.size);
  return mime::mimeDecodePartAsText(&out, &part);
}

}  // namespace

int32_t DecodePart(Arena& arena, const mime::MimeData& part, std::string_view& body) {
  mime::MimeData out;
  int32_t result = WriteToArena(arena, out, mime::mimeDecodePartAsText, &part);
  if (DidNotFit(result)) result = DecodeIntoHeldBlock(arena, part, out);
  if (result != mime::kOk) return result == mime::kErrNoMemory ? kErrNoMemory : kErrFailed;
  body = out.view();
  return kOk;
}

int32_t ConvertDecodedText(Arena& arena, std::string_view body, Encoding encoding,
                           const char*& text) {
  int32_t size = ConvertStringEncoding(arena, text, encoding, body.data(), Encoding::kUtf16);
  if (size == kErrArenaFull && arena.Contains(body.data())) {
    const char* held = arena.Evacuate(body);
    if (held == nullptr) return kErrNoMemory;
    size = ConvertStringEncoding(arena, text, encoding, held, Encoding::kUtf16);
  }
  const bool unchanged = size == 0 && text != nullptr;
  return unchanged ? static_cast<int32_t>(body.size() + Arena::kTerminatorSize) : size;
}

}  // namespace orv::mail_client
