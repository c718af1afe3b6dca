#pragma once

#include <cstdint>

#include "mime/mime_data.h"
#include "oyl/text/oyl_string.h"

namespace orv::mime {

// The header of one message or part, in memory unless it is very long, so that the searches for
// its fields do not go to a file one by one.
class HeaderCache {
 public:
  // kErrFailed when `msg` has no header or it cannot be read.
  int32_t cacheHeader(const MimeData& msg);
  void freeHeaderCache();

  // Valid until the cache is freed or filled anew.
  const MimeData& header() const { return header_; }

 private:
  MimeData header_;
  oyl::OylString copy_;
};

}  // namespace orv::mime
