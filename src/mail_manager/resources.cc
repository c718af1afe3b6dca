#include "mail_manager/resources.h"

#include "mail_manager/diagnostics.h"
#include "oyl/text/text_builder.h"
#include "platform/app_manager.h"
#include "platform/kernel.h"
#include "sqlite_port/engine.h"

namespace orv::mail_manager {
namespace {

constexpr char kErrorPrintMutexName[] = "MMS_ERROR_PRINT";
constexpr std::string_view kMailBoxFolder = "ur0:mail/mailbox";

struct Resources {
  int32_t error_print_mutex = 0;  // An id when above 0.
  bool error_print_mutex_is_ours = false;
  platform::MountPath app_data = {};
};

constinit Resources resources;

oyl::OylString JoinPath(std::string_view folder, std::string_view file) {
  oyl::TextBuilder text;
  oyl::OylString path;
  return (text << folder << '/' << file).Finish(path) ? std::move(path) : oyl::OylString();
}

}  // namespace

bool initializeResource() {
  tracePrint("initializeResource() start");
  const bool started = sqlite_port::StartSqlite();
  tracePrint("initializeResource() end");
  return started;
}

void finalizeResource() {
  tracePrint("finalizeResource() start");
  sqlite_port::StopSqlite();
  tracePrint("finalizeResource() end");
}

int32_t createErrorPrintMutex() {
  int32_t& id = resources.error_print_mutex;
  if (id > 0) return id;
  id = platform::CreateNamedMutex(kErrorPrintMutexName,
                                  platform::kAttrPriorityOrder | platform::kAttrRecursive);
  resources.error_print_mutex_is_ours = id > 0;
  if (id < 0) id = platform::OpenNamedMutex(kErrorPrintMutexName);
  return id;
}

void ReleaseErrorPrintMutex() {
  const int32_t id = std::exchange(resources.error_print_mutex, 0);
  if (id <= 0) return;
  if (resources.error_print_mutex_is_ours) {
    platform::DeleteNamedMutex(id);
  } else {
    platform::CloseNamedMutex(id);
  }
}

bool MountAppData() {
  if (!AppDataPath().empty()) return true;
  const int32_t result = platform::Mount(platform::MountId::kAppData, resources.app_data);
  if (result != 0) ORV_MSGS_ERROR("orvAppMgrAppDataMount() failed. (%d)", result);
  return result == 0;
}

void UnmountAppData() {
  if (!AppDataPath().empty()) platform::Unmount(resources.app_data);
  resources.app_data = {};
}

std::string_view AppDataPath() { return resources.app_data.data(); }

oyl::OylString getDbPath(MsgsFunction function) {
  switch (function) {
    case MsgsFunction::kMailBox:
      return JoinPath(kMailBoxFolder, "mail.db");
    case MsgsFunction::kCache:
      return JoinPath(kCacheFolder, "cache.db");
    case MsgsFunction::kConfig:
      return JoinPath(kMailBoxFolder, "config.db");
    case MsgsFunction::kVunMail:
      return JoinPath(AppDataPath(), "messages.db");
    default:
      return {};
  }
}

}  // namespace orv::mail_manager
