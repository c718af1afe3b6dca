// ISO-2022-JP with the characters of code page 932, half-width katakana included. It keeps its
// shift state in the context, and so has a binder and string converters of its own.
#pragma once

#include "charset/codec.h"
#include "charset/context.h"
#include "charset/error.h"

namespace orv::charset {

// Fills `storage` and returns it. Its flags are those of codecs/jis.h. Its operations on single
// characters know the initial set alone, so a replacement must be a character of US-ASCII.
CesCodecDescriptor* CesSetupIso2022JpCodec(CesCodecDescriptor* storage);

// As CesBindCodec(), without a method record. A descriptor of another codec answers kErrNoCodec.
CesErrorCode CesBindIso2022JpCodec(UcsContext* context, const CesCodecDescriptor* descriptor);

}  // namespace orv::charset
