// Users and their addresses. Every failure is kErrPeerIdentity and leaves the output untouched.
#pragma once

#include <string_view>

#include "oyl/error.h"
#include "oyl/text/oyl_string.h"
#include "platform/user_lookup.h"

namespace orv::message_lib {

// The signed-in user's address, their JID.
[[nodiscard]] oyl::ResultHolder OwnAddress(oyl::OylString& address);

// As OwnAddress(), but nobody being signed in is no failure: `address` then stays as it is.
[[nodiscard]] oyl::ResultHolder OwnAddressIfSignedIn(oyl::OylString& address);

// The id of the user at `address`. The lookup facility must be running.
[[nodiscard]] oyl::ResultHolder UserIdFromAddress(std::string_view address,
                                                  platform::UserId& user_id);

// The text before the first at sign, which may be empty. An address without one is a failure.
[[nodiscard]] oyl::ResultHolder LocalPart(std::string_view address, std::string_view& name);

}  // namespace orv::message_lib
