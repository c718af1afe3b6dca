#pragma once

#include <cstdint>

namespace orv::mail_client {

// One of the three lists of a message's recipients.
enum class AddressField : uint32_t { kTo = 0, kCc = 1, kBcc = 2 };

}  // namespace orv::mail_client
