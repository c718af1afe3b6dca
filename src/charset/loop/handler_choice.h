#pragma once

#include "charset/context.h"
#include "charset/handler.h"
#include "charset/loop/converter.h"

namespace orv::charset {

// The handler that the policies or the tables of `context` give for `error`; a null one if none.
UcsHandlerSlot ChooseHandler(const Converter& converter, const UcsContext& context,
                             CesErrorCode error);

}  // namespace orv::charset
