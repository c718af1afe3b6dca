// The column Flags: a '0' or '1' for "new", which is never set, and then for each flag bit that has
// no column of its own, from the lowest up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::service {

std::string FlagsToColumn(uint32_t flags);
uint32_t FlagsFromColumn(std::string_view column);

}  // namespace orv::service
