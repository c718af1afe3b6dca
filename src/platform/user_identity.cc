#include "platform/user_identity.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace orv::platform {
namespace {

// An address record is the online id and the domain, each followed by a zero byte; the text form
// differs only in what stands between them.
constexpr char kRecordSeparator = '\0';
constexpr char kTextSeparator = '@';

constexpr size_t kNumberPosition = 10;
constexpr size_t kNumberLength = 2;

}  // namespace

int32_t GetOwnOnlineId(OnlineIdRecord& user) {
  const std::optional<Profile> profile = ReadProfile();
  if (!profile) return kErrNotFound;
  user.profile = *profile;
  return 0;
}

int32_t OnlineIdToAddressRecord(const OnlineIdRecord& user, std::span<std::byte> out,
                                size_t& size) {
  const size_t id_size = std::strlen(user.profile.online_id) + 1;
  const size_t domain_size = std::strlen(user.profile.domain) + 1;
  size = id_size + domain_size;
  if (out.empty()) return 0;
  if (out.size() < size) return kErrNoSpace;
  std::memcpy(out.data(), user.profile.online_id, id_size);
  std::memcpy(out.data() + id_size, user.profile.domain, domain_size);
  return 0;
}

int32_t AddressRecordToText(std::span<const std::byte> record, std::span<char> out, size_t& size) {
  const std::string_view fields(reinterpret_cast<const char*>(record.data()), record.size());
  if (std::count(fields.begin(), fields.end(), kRecordSeparator) != 2 ||
      fields.back() != kRecordSeparator) {
    return kErrInvalidArgument;
  }
  size = fields.size();
  if (out.empty()) return 0;
  if (out.size() < size) return kErrNoSpace;
  fields.copy(out.data(), size);
  out[fields.find(kRecordSeparator)] = kTextSeparator;
  return 0;
}

CommunicationId ParseCommunicationId(const char* text) {
  const std::string_view whole = text;
  CommunicationId id;
  whole.copy(id.name.data(), id.name.size() - 1);
  if (whole.size() > kNumberPosition) {
    const std::string_view digits = whole.substr(kNumberPosition, kNumberLength);
    std::from_chars(digits.data(), digits.data() + digits.size(), id.number);
  }
  return id;
}

int32_t GetRegisteredCommunicationId(CommunicationId& id) {
  const std::optional<Profile> profile = ReadProfile();
  if (!profile || profile->communication_id[0] == '\0') return kErrNotFound;
  id = ParseCommunicationId(profile->communication_id);
  return 0;
}

}  // namespace orv::platform
