#pragma once

#include <cstdint>

namespace orv::mail_client {

// The content type of a part of a message, as the client reports it.
enum class PartType : uint32_t {
  kTextPlain = 0,
  kTextHtml = 1,
  kJpeg = 2,
  kGif = 3,
  kPng = 4,
  kOctetStream = 5,
  kMultipartMixed = 6,
  kMultipartAlternative = 7,
  kMultipart2003 = 8,
  kMultipart2004 = 9,
  kMultipart2005 = 10,
  kMultipartRelated = 11,
  kOther = 12,
};

}  // namespace orv::mail_client
