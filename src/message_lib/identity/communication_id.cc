#include "message_lib/identity/communication_id.h"

#include <array>

#include "platform/app_parameters.h"
#include "platform/files.h"
#include "platform/thread_manager.h"

namespace orv::message_lib {
namespace {

using platform::AppParameter;

constexpr uint32_t kAppInfoVersion = 0x990000;
constexpr size_t kAppInfoSize = 128;
constexpr size_t kTitleSize = 52;
constexpr size_t kCommunicationIdSize = 13;

platform::CommunicationId RegisteredCommunicationId() {
  platform::CommunicationId id;
  return platform::GetRegisteredCommunicationId(id) == 0 ? id : platform::CommunicationId();
}

}  // namespace

platform::CommunicationId FindCommunicationId() {
  std::array<std::byte, kAppInfoSize> info = {};
  platform::QueryAppInfo(info, kAppInfoVersion);

  platform::FileStatus status;
  if (platform::GetFileStatus(platform::kAppParameterFile, status) < 0) {
    return RegisteredCommunicationId();
  }
  const int32_t process = platform::CurrentProcessId();
  std::array<char, kTitleSize> title = {};
  platform::GetAppParameter(process, AppParameter::kTitle, title);
  std::array<char, kCommunicationIdSize> text = {};
  if (platform::GetAppParameter(process, AppParameter::kCommunicationId, text) < 0) return {};
  if (text[0] == '\0') return RegisteredCommunicationId();
  return platform::ParseCommunicationId(text.data());
}

}  // namespace orv::message_lib
