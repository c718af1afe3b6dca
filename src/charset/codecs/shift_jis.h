// Shift_JIS, as code page 932 without its user-defined area.
#pragma once

#include "charset/codec.h"

namespace orv::charset {

// Fills `storage` and returns it, for CesBindSJisCodec(). Its flags are those of codecs/jis.h.
CesCodecDescriptor* CesSetupSJisCodec(CesCodecDescriptor* storage);

}  // namespace orv::charset
