// How the output and the codes of the MIME library become the client's.
#pragma once

#include <cstdint>

#include "mail_client/part_type.h"
#include "mail_client/results.h"
#include "mail_client/text/arena.h"
#include "mime/mime_data.h"
#include "mime/result.h"

namespace orv::mail_client {

constexpr bool DidNotFit(int32_t mime_result) {
  return mime_result == mime::kErrOutputFull || mime_result == mime::kErrOutputIncomplete;
}

constexpr int32_t MapMimeResult(int32_t mime_result) {
  if (mime_result == mime::kOk) return kOk;
  if (mime_result == mime::kErrNoMemory) return kErrNoMemory;
  return DidNotFit(mime_result) ? kErrArenaFull : kErrFailed;
}

constexpr PartType MapPartType(uint32_t content_type) {
  if (content_type >= mime::kTypeTextPlain && content_type <= mime::kTypeImagePng) {
    return PartType{content_type - mime::kTypeTextPlain};
  }
  if (content_type >= mime::kTypeMultipartMixed && content_type <= mime::kTypeMultipartRelated) {
    return PartType{content_type - mime::kTypeMultipartMixed +
                    static_cast<uint32_t>(PartType::kMultipartMixed)};
  }
  return content_type == mime::kTypeOctetStream ? PartType::kOctetStream : PartType::kOther;
}

// Runs the MIME operation `write(&out, arguments...)` with the arena's free part as `out`, and
// keeps what it wrote as a text of the arena. Answers a code of the MIME library.
template <typename Write, typename... Arguments>
[[nodiscard]] int32_t WriteToArena(Arena& arena, mime::MimeData& out, Write write,
                                   Arguments... arguments) {
  if (arena.remaining() == 0) return mime::kErrOutputFull;
  out = mime::MemoryDestination(arena.cursor(), arena.remaining(), out.charset);
  const int32_t result = write(&out, arguments...);
  if (result != mime::kOk) return result;
  return arena.Claim(out.size) != nullptr ? mime::kOk : mime::kErrOutputFull;
}

}  // namespace orv::mail_client
