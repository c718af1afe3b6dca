// The whole interface of the conversion library. It allocates nothing and keeps no state, so calls
// on different contexts may run on any threads at once.
//
//   CesCodecDescriptor codec;
//   UcsContext context;
//   CesBindSJisCodec(&context, CesSetupSJisCodec(&codec));
//   orvCesSJisStrToUcs2Str(&context, text, size, &consumed, buffer, capacity, &length);
#pragma once

#include "charset/binding.h"
#include "charset/codec.h"
#include "charset/codecs/big5.h"
#include "charset/codecs/euc_kr.h"
#include "charset/codecs/gb18030.h"
#include "charset/codecs/iso2022jp.h"
#include "charset/codecs/shift_jis.h"
#include "charset/codecs/single_byte.h"
#include "charset/context.h"
#include "charset/converters.h"
#include "charset/dispatchers.h"
#include "charset/error.h"
#include "charset/form.h"
#include "charset/handler.h"
#include "charset/unicode_chars.h"
