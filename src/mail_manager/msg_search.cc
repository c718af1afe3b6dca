#include "mail_manager/msg_search.h"

#include <utility>

#include "mail_manager/access_time/reporter.h"
#include "mail_manager/csv.h"
#include "mail_manager/diagnostics.h"
#include "mail_manager/resources.h"
#include "mail_manager/search/common_search.h"
#include "mail_manager/search/search_condition.h"
#include "mail_manager/search/uid_offset.h"
#include "mail_manager/session.h"
#include "oyl/runtime/static_object.h"

namespace orv::mail_manager {
namespace {

constexpr int32_t kAttributeNoSelect = 1;
constexpr int32_t kLockEnabled = 1;

constinit oyl::StaticObject<AccessTimeReporter> reporter;

// The common start of the calls that replace the result text.
MsgsResult BeginRequest(MsgsHandle handle, const void* info) {
  if (handle == nullptr) return MsgsResult::kInvalidArgument;
  if (info == nullptr) return MsgsResult::kError;
  handle->result().Clear();
  return MsgsResult::kSuccess;
}

// Runs `search(record)` for the record that `info` describes, and reports what it found.
template <typename Search>
MsgsResult SearchAndReport(MsgsHandle handle, const searchInfo* info, Search search) {
  SelectRecord record;
  MsgsResult result = BeginRequest(handle, info);
  if (result == MsgsResult::kSuccess) result = createSearchCondition(*handle, *info, record);
  if (result == MsgsResult::kSuccess) result = search(record);
  if (result == MsgsResult::kSuccess && !reporter->doUpdateAccessTime(record, *handle)) {
    ORV_MSGS_ERROR("Update AccessTime error.");
  }
  return result;
}

MsgsResult SearchTable(Table table, MsgsHandle handle, searchInfo* info, int32_t relative_count,
                       const char* uid) {
  if (handle != nullptr && info != nullptr) info->table = table;
  return SearchAndReport(handle, info, [&](const SelectRecord& record) {
    return _orvMsgsCommonSearch(*handle, record, relative_count, oyl::ViewOf(uid));
  });
}

MsgsResult FindSelectableFolder(MailManagerBase& manager, std::string_view account,
                                const sfInfo& info, FolderInfo& folder) {
  const MsgsResult result = manager.getFolderInfo(account, info.folderName.view(), folder);
  if (result != MsgsResult::kSuccess) return result;
  if ((folder.Attribute & kAttributeNoSelect) != 0) {
    ORV_MSGS_ERROR("folder [%s] has no select attribute.", info.folderName.c_str());
    return MsgsResult::kError;
  }
  if (folder.LockEnable == kLockEnabled && folder.Password != info.password.view()) {
    ORV_MSGS_ERROR("password error.");
    return MsgsResult::kWrongPassword;
  }
  return MsgsResult::kSuccess;
}

}  // namespace

void InitAccessTimeThreadTable() { reporter.Create(); }

bool orvMsgsInitialize(platform::IpcClient* client) {
  const TraceScope trace;
  if (client == nullptr) ORV_MSGS_ERROR("orvMsgsInitialize()_ipmiClient is NULL.");
  createErrorPrintMutex();
  reporter->accessTimeMutexInit(client);
  if (initializeResource() && MountAppData()) return true;
  orvMsgsFinalize();
  return false;
}

void orvMsgsFinalize() {
  const TraceScope trace;
  reporter->accessTimeMutexDelete();
  UnmountAppData();
  finalizeResource();
  ReleaseErrorPrintMutex();
}

MsgsHandle orvMsgsConnect(MsgsFunction function) {
  const TraceScope trace;
  auto session = oyl::MakeUnique<MsgsSession>(function);
  return session != nullptr && session->Open() ? session.release() : nullptr;
}

MsgsResult orvMsgsDisconnect(MsgsHandle handle) {
  const TraceScope trace;
  const oyl::UniquePtr<MsgsSession> session(handle);
  return MsgsResult::kSuccess;
}

MsgsResult orvMsgsSelectFolder(MsgsHandle handle, const sfInfo* info) {
  const TraceScope trace;
  if (handle == nullptr) return MsgsResult::kInvalidArgument;
  if (info == nullptr) return MsgsResult::kError;
  const MsgsFunction kind = handle->KindOf(info->function);
  if (!MayRead(kind)) return MsgsResult::kNotSignedIn;
  if (!HoldsMail(kind)) {
    ORV_MSGS_ERROR("function error. (function=%d)", static_cast<int>(kind));
    return MsgsResult::kInvalidArgument;
  }
  FolderInfo folder;
  if (!info->folderName.empty()) {
    const std::string_view account = kind == MsgsFunction::kCache ? info->account.view() : "";
    const MsgsResult result = handle->WithManager(kind, [&](MailManagerBase& manager) {
      return FindSelectableFolder(manager, account, *info, folder);
    });
    if (result != MsgsResult::kSuccess) return result;
  }
  handle->SetFolderId(kind, std::move(folder.FolderID));
  return MsgsResult::kSuccess;
}

MsgsResult orvMsgsSearchDb(MsgsHandle handle, const searchInfo* info) {
  const TraceScope trace;
  return SearchAndReport(handle, info, [&](const SelectRecord& record) {
    return handle->WithManager(record.function, [&](MailManagerBase& manager) {
      return manager.search(record, handle->result());
    });
  });
}

MsgsResult orvMsgsSearchGroup(MsgsHandle handle, searchInfo* info, int32_t relativeCount,
                              const char* uid) {
  const TraceScope trace;
  return SearchTable(Table::kGroup, handle, info, relativeCount, uid);
}

MsgsResult orvMsgsSearchMailGroup(MsgsHandle handle, searchInfo* info, int32_t relativeCount,
                                  const char* uid) {
  const TraceScope trace;
  return SearchTable(Table::kMail, handle, info, relativeCount, uid);
}

MsgsResult getUidOffset(MsgsHandle handle, const guoInfo* info, int32_t& position) {
  const MsgsResult result = BeginRequest(handle, info);
  return result == MsgsResult::kSuccess ? FindUidOffset(*handle, *info, position) : result;
}

MsgsResult orvMsgsGetMessage(MsgsHandle handle, const getInfo* info) {
  const TraceScope trace;
  if (const MsgsResult result = BeginRequest(handle, info); result != MsgsResult::kSuccess) {
    return result;
  }
  GetRecord record = {.account = info->account.view(),
                      .uid = info->uid.view(),
                      .part = info->part.view(),
                      .function = handle->KindOf(info->function),
                      .outputMode = info->outputMode};
  if (!MayRead(record.function)) return MsgsResult::kNotSignedIn;
  return handle->WithManager(record.function, [&](MailManagerBase& manager) {
    if (record.function != MsgsFunction::kVunMail) {
      record.FolderID = handle->FolderId(record.function);
      if (record.FolderID.empty()) {
        ORV_MSGS_ERROR("folder has not been selected.");
        return MsgsResult::kNotSupported;
      }
    }
    return manager.get(record, handle->result());
  });
}

MsgsResult createGroupMember(MsgsHandle handle, const char* const* names, int32_t count) {
  const TraceScope trace;
  if (names == nullptr || count <= 0) return MsgsResult::kInvalidArgument;
  if (handle == nullptr) {
    ORV_MSGS_ERROR("invalid connection.");
    return MsgsResult::kInvalidArgument;
  }
  oyl::Vector<const char*> list;
  oyl::OylString members;
  const bool joined =
      list.Assign({names, static_cast<size_t>(count)}) && joinCsv(std::move(list), members);
  handle->result() = joined ? std::move(members) : oyl::OylString();
  if (!joined) ORV_MSGS_ERROR("createGroupMember() failed.");
  return joined ? MsgsResult::kSuccess : MsgsResult::kNoMemory;
}

char* orvMsgsGetResult(MsgsHandle handle) {
  const TraceScope trace;
  return handle == nullptr || handle->result().empty() ? nullptr : handle->result().data();
}

void orvMsgsFreeResult(MsgsHandle handle) {
  const TraceScope trace;
  if (handle != nullptr) handle->result().Clear();
}

}  // namespace orv::mail_manager
