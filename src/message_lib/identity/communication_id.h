#pragma once

#include "platform/user_identity.h"

namespace orv::message_lib {

// The host's communication id: the one in its parameter file or, when it has no such file or leaves
// the id empty there, the registered one. All zero when it cannot be read.
platform::CommunicationId FindCommunicationId();

}  // namespace orv::message_lib
