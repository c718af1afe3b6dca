// A codec converts single characters of one legacy character set.
#pragma once

#include <cstdint>

#include "charset/error.h"

namespace orv::charset {

struct Iso2022Profile;
struct Run;

// The head of every codec.
struct CesCodec {
  uint32_t id = 0;  // Names the character set. Never 0.
  uint32_t flags = 0;
  // `available` may promise more than a 0-terminated source has: nothing after a 0 byte is read.
  CesErrorCode (*decode)(const CesCodec* codec, const char* source, uint32_t available,
                         uint32_t* consumed, char32_t* code_point) = nullptr;
  // `length` receives the bytes needed, also when they are not written for want of room.
  CesErrorCode (*encode)(char32_t code_point, const CesCodec* codec, char* buffer, uint32_t room,
                         uint32_t* length) = nullptr;
  // Optional: a faster way to what `decode` gives for ordinary characters. See loop/run.h.
  Run (*decode_run)(const CesCodec& codec, const uint8_t* source, uint32_t length,
                    uint8_t* output) = nullptr;
};

// A multibyte codec in the caller's storage, which a set-up function fills. It must outlive every
// conversion on a context that it is bound to.
struct CesCodecDescriptor : CesCodec {
  const Iso2022Profile* profile = nullptr;  // Stateful codecs only.
};

// A single-byte codec. The library's own are read-only and live for ever.
struct CesSbcsCodec : CesCodec {
  // What each of the 256 bytes stands for. Without one, each stands for the character of its value.
  const char16_t* table = nullptr;
};

}  // namespace orv::charset
