#include "mail_client/operations/fetch_interval.h"

#include "mail_client/wire/account_bodies.h"
#include "platform/registry.h"

namespace orv::mail_client {
namespace {

constexpr char kValueName[] = "fetch_interval";

const char* KeyOf(bool network) { return network ? "/CONFIG/ZQ2/VUNMSG" : "/CONFIG/MAIL"; }

int32_t CheckType(const char* key) {
  platform::RegistryType type = {};
  if (const int32_t error = platform::GetRegistryType(key, kValueName, type)) return error;
  return type == platform::RegistryType::kInteger ? kOk : kErrFailed;
}

int32_t ReadFetchInterval(int32_t& interval, bool network) {
  if (const int32_t error = CheckType(KeyOf(network))) return error;
  return platform::ReadRegistryInteger(KeyOf(network), kValueName, interval);
}

int32_t WriteFetchInterval(int32_t interval, bool network) {
  if (const int32_t error = CheckType(KeyOf(network))) return error;
  return platform::WriteRegistryInteger(KeyOf(network), kValueName, interval);
}

}  // namespace

int32_t ExecSetFetchInterval(ClientState& client, int32_t interval, bool network) {
  if (WriteFetchInterval(interval, network) < 0) return kErrFailed;
  return OkOrFailed(client.link.Send(wire::FetchIntervalChangedRequest{network}));
}

int32_t ExecGetFetchInterval(ClientState& /*client*/, int32_t* interval, bool network) {
  if (interval == nullptr) return kErrBadArgument;
  return ReadFetchInterval(*interval, network) < 0 ? kErrFailed : kOk;
}

}  // namespace orv::mail_client
