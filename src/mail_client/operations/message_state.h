// The flags of one message of the selected folder, as the cache and the server have them.
#pragma once

#include <cstdint>

#include "mail_client/state/client_state.h"
#include "mail_client/wire/message_bodies.h"

namespace orv::mail_client {

enum class FlagChange : uint32_t { kSet = 0, kClear = 1 };

[[nodiscard]] int32_t SetServerMessageFlags(ClientState& client, const wire::UidText& uid,
                                            wire::FlagScope scope, FlagChange change,
                                            uint32_t flags);

// Tells the server of the flags that changed here, and takes the others over from it. `changed`
// says whether there was anything to do.
[[nodiscard]] int32_t ReconcileFlags(ClientState& client, const wire::UidText& uid, bool& changed);

// Has the service store the body of a message anew, with its flags. `uid` becomes the new UID.
[[nodiscard]] int32_t FetchMessageBody(ClientState& client, wire::UidText& uid);

}  // namespace orv::mail_client
