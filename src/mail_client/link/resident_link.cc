#include "mail_client/link/resident_link.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "mail_manager/ipmi_lock.h"

namespace orv::mail_client {
namespace {

constexpr uint32_t kWaitTimeoutUs = 60'000'000;

int32_t AwaitAnswer(platform::IpcClient& client) {
  int32_t status = 0;
  do {
    status = client.Wait(kWaitTimeoutUs);
  } while (status == platform::kErrWaitTimeout || status == platform::kErrIpcWaitInterrupted);
  return status;
}

}  // namespace

int32_t MapServiceResult(wire::Command command, int32_t result) {
  if (wire::IsTextCommand(command)) return result == wire::kTextResultOk ? kOk : kErrFailed;
  if (result == wire::kResultCacheOnly) return kCacheOnly;
  if (result >= wire::kResultOk && result <= wire::kResultLastOk) return kOk;
  if (result <= wire::kResultFirstServerError && result >= wire::kResultLastServerError) {
    return kErrFirstServerError + (result - wire::kResultFirstServerError);
  }
  switch (result) {
    case wire::kResultRejected:
      return kErrRejected;
    case wire::kResultBusy:
      return kErrBusy;
    case wire::kResultServiceError2:
      return kErrService2;
    case wire::kResultServiceError3:
      return kErrService3;
    case wire::kResultServiceError5:
      return kErrService5;
    case wire::kResultServiceError6:
      return kErrService6;
    default:
      return kErrFailed;
  }
}

int32_t ResidentLink::MailResidentConnect(uint32_t connection_mode) {
  if (client_) return kOk;
  platform::IpcClientConfig config;
  static_assert(sizeof(wire::kServiceName) <= sizeof(config.service_name));
  std::copy_n(wire::kServiceName, sizeof(wire::kServiceName), config.service_name.begin());
  config.request_capacity = wire::kMaxBodySize;
  config.answer_capacity = wire::kMaxBodySize;
  config.connection_mode = connection_mode;

  auto client = oyl::MakeUnique<platform::IpcClient>(config);
  if (!client || client->Connect() != 0) return kErrFailed;
  client_ = std::move(client);
  return kOk;
}

void ResidentLink::Disconnect() {
  if (client_ && client_->Disconnect() != platform::kErrIpcStillInUse) client_.reset();
}

int32_t ResidentLink::MailResidentRequest(wire::Command command, std::span<const std::byte> body,
                                          std::span<std::byte> answer, size_t& answer_size) {
  answer_size = 0;
  if (!client_) return kErrFailed;
  const mail_manager::ScopedIpmiLock lock;
  if (!lock.ok()) return kErrFailed;

  uint32_t request_id = 0;
  if (client_->Invoke(static_cast<uint32_t>(command), body, request_id) != 0) return kErrFailed;
  if (AwaitAnswer(*client_) != 0) return kErrFailed;
  int32_t result = 0;
  const int32_t size = client_->GetResult(request_id, result, answer);
  if (size < 0) return kErrFailed;
  answer_size = size;
  return MapServiceResult(command, result);
}

int32_t ResidentLink::SendText(wire::Command command, const char* text) {
  const std::span body(text, text == nullptr ? 0 : std::strlen(text) + 1);
  size_t answer_size = 0;
  return MailResidentRequest(command, std::as_bytes(body), {}, answer_size);
}

}  // namespace orv::mail_client
