// The single-byte character sets. Bind one with CesBindSbcsCodec().
#pragma once

#include "charset/codec.h"

namespace orv::charset {

// Gives access to constant codec records, one for each supported single-byte set. The functions
// return pointers to records with static storage, so callers neither fill nor release them, and
// repeated calls return the same one.
const CesSbcsCodec* CesGetAsciiCodec();
const CesSbcsCodec* CesGetIso8859_1Codec();
const CesSbcsCodec* CesGetIso8859_2Codec();
const CesSbcsCodec* CesGetIso8859_3Codec();
const CesSbcsCodec* CesGetIso8859_4Codec();
const CesSbcsCodec* CesGetIso8859_5Codec();
const CesSbcsCodec* CesGetIso8859_6Codec();
const CesSbcsCodec* CesGetIso8859_7Codec();  // The edition of 2003.
const CesSbcsCodec* CesGetIso8859_8Codec();
const CesSbcsCodec* CesGetIso8859_9Codec();
const CesSbcsCodec* CesGetIso8859_10Codec();
const CesSbcsCodec* CesGetCp1251Codec();
const CesSbcsCodec* CesGetCp1252Codec();

}  // namespace orv::charset
