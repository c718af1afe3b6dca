#include "message_lib/identity/peer_identity.h"

#include <span>

#include "message_lib/error.h"
#include "message_lib/identity/user_lookup.h"
#include "oyl/memory/vector.h"
#include "platform/profile.h"
#include "platform/user_identity.h"

namespace orv::message_lib {
namespace {

oyl::ResultHolder SuccessIf(bool succeeded) {
  return oyl::ResultHolder(succeeded ? 0 : kErrPeerIdentity);
}

// Runs `convert(buffer, size)` twice: to learn the size, and to fill `out`.
template <typename T, typename Convert>
bool MeasureAndConvert(oyl::Vector<T>& out, Convert convert) {
  size_t size = 0;
  return convert(std::span<T>(), size) >= 0 && size > 0 && out.Resize(size) &&
         convert(std::span<T>(out), size) >= 0;
}

bool LookUpInContext(int32_t context, std::string_view address, platform::UserId& user_id) {
  const int32_t request = ZqUtilCreateRequest(context);
  if (request < 0) return false;
  platform::OnlineIdField online_id = {};
  address.copy(online_id.data(), online_id.size());
  const bool found = ZqUtilLookup(request, online_id, user_id) >= 0;
  return ZqUtilDeleteRequest(request) >= 0 && found;
}

}  // namespace

oyl::ResultHolder OwnAddress(oyl::OylString& address) {
  platform::OnlineIdRecord user;
  oyl::Vector<std::byte> record;
  oyl::Vector<char> text;
  const auto to_record = [&](std::span<std::byte> out, size_t& size) {
    return platform::OnlineIdToAddressRecord(user, out, size);
  };
  const auto to_text = [&](std::span<char> out, size_t& size) {
    return platform::AddressRecordToText(record, out, size);
  };
  return SuccessIf(platform::GetOwnOnlineId(user) >= 0 && MeasureAndConvert(record, to_record) &&
                   MeasureAndConvert(text, to_text) && address.Assign(text.data()));
}

oyl::ResultHolder OwnAddressIfSignedIn(oyl::OylString& address) {
  return SuccessIf(OwnAddress(address).ok() || platform::QuerySignIn() != platform::kSignedIn);
}

oyl::ResultHolder UserIdFromAddress(std::string_view address, platform::UserId& user_id) {
  platform::OnlineIdRecord user;
  if (platform::GetOwnOnlineId(user) < 0) return SuccessIf(false);
  const int32_t context = ZqUtilCreateContext(&user);
  if (context < 0) return SuccessIf(false);
  platform::UserId found_id = {};
  const bool found = LookUpInContext(context, address, found_id);
  const bool succeeded = ZqUtilDestroyContext(context) >= 0 && found;
  if (succeeded) user_id = found_id;
  return SuccessIf(succeeded);
}

oyl::ResultHolder LocalPart(std::string_view address, std::string_view& name) {
  const size_t at_sign = address.find('@');
  const bool found = at_sign != std::string_view::npos;
  if (found) name = address.substr(0, at_sign);
  return SuccessIf(found);
}

}  // namespace orv::message_lib
