#include "service/storage/flags_column.h"

#include "mail_client/wire/message_flags.h"
#include "service/wire.h"

namespace orv::service {
namespace {

constexpr uint32_t kColumnFlags = wire::kAllFlags & ~(wire::kFlagSeen | wire::kFlagDeleted);

}  // namespace

std::string FlagsToColumn(uint32_t flags) {
  std::string column = "0";
  for (uint32_t bit = 1; bit <= kColumnFlags; bit <<= 1) {
    if (bit & kColumnFlags) column += (flags & bit) ? '1' : '0';
  }
  return column;
}

uint32_t FlagsFromColumn(std::string_view column) {
  uint32_t flags = 0;
  size_t position = 0;
  for (uint32_t bit = 1; bit <= kColumnFlags; bit <<= 1) {
    if ((bit & kColumnFlags) && ++position < column.size() && column[position] == '1') flags |= bit;
  }
  return flags;
}

}  // namespace orv::service
