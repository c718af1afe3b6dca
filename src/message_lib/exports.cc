// The module's entry points. They check their arguments and leave the rest to the Module.

#include <atomic>
#include <cstddef>

#include "mail_client/mail_api.h"
#include "mail_manager/msg_search.h"
#include "message_lib/jobs/get_entries_job.h"
#include "message_lib/jobs/get_entry_count_job.h"
#include "message_lib/jobs/get_message_job.h"
#include "message_lib/jobs/init_job.h"
#include "message_lib/jobs/set_message_flag_job.h"
#include "message_lib/jobs/sync_message_job.h"
#include "message_lib/jobs/term_job.h"
#include "message_lib/module.h"
#include "orv/zq_message.h"
#include "oyl/jobs/job_queue.h"
#include "oyl/memory/global_heap.h"
#include "oyl/runtime/crt_manager.h"
#include "oyl/runtime/runtime.h"
#include "oyl/runtime/static_object.h"
#include "oyl/threads/call_queue.h"
#include "oyl/threads/thread.h"
#include "platform/kernel.h"

namespace orv::message_lib {
namespace {

static_assert(sizeof(OrvZqMessageInitParam) == 44 &&
              offsetof(OrvZqMessageInitParam, optionFlags) == 8);

constexpr oyl::Initializer kInitializers[] = {
    oyl::CrtMgrInit,
    oyl::GlobalHeapCreate,
    MavMessageJobGetEntries::InitStates,
    MavMessageJobGetEntryCount::InitStates,
    MavMessageJobGetMessage::InitStates,
    MavMessageJobInit::InitStates,
    MavMessageJobSetMessageFlag::InitStates,
    MavMessageJobSyncMessage::InitStates,
    MavMessageJobTerm::InitStates,
    oyl::InitJobQueueRegistry,
    oyl::InitEmptyWideStrings,
    oyl::InitDefaultThreadPriorities,
    oyl::InitMainThreadLock,
    oyl::InitDefaultThreadOptions,
    mail_manager::InitAccessTimeThreadTable,
    oyl::InitMainThreadCallQueue,
};

constinit oyl::StaticObject<Module> the_module;
constinit std::atomic<bool> started = false;

template <typename Submit>
int32_t CallLibrary(bool arguments_valid, Submit submit) {
  return started ? the_module->Call(arguments_valid, submit) : ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
}

bool IsMode(uint32_t mode) {
  return mode == ORV_ZQ_MESSAGE_MODE_KIND_7 || mode == ORV_ZQ_MESSAGE_MODE_KIND_4;
}

bool IsMessageId(const char* id) { return id != nullptr && id[0] != '\0'; }

int32_t ReadMessage(JobId job_id, const char* id, void* buffer, uint32_t capacity, uint32_t* size) {
  const bool valid = IsMessageId(id) && buffer != nullptr && capacity != 0 && size != nullptr;
  return CallLibrary(valid, [=](MavMessageLib& library) {
    return library.GetMessage(job_id, id, {static_cast<char*>(buffer), capacity}, size);
  });
}

}  // namespace
}  // namespace orv::message_lib

using namespace orv;
using namespace orv::message_lib;

int32_t module_start() {
  if (started) return 0;
  platform::DebugPrint("ZqMessage Wtx Module Start!\n");
  oyl::RuntimeStartup(kInitializers);
  mail_client::InitMailClient();
  the_module.Create();
  started = true;
  return 0;
}

int32_t module_stop() {
  if (!started) return 0;
  platform::DebugPrint("ZqMessage Wtx Module Stop!\n");
  the_module->Abort();
  started = false;
  oyl::RuntimeShutdown();
  return 0;
}

int32_t orvZqMessageInit(uint32_t mode) {
  if (!started) return ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
  return IsMode(mode) ? the_module->Init(mode) : ORV_ZQ_MESSAGE_ERROR_INVALID_ARGUMENT;
}

int32_t orvZqMessageInitWithParam(const OrvZqMessageInitParam* param) {
  if (!started) return ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
  const bool valid =
      param != nullptr && param->version <= ORV_ZQ_MESSAGE_VERSION && IsMode(param->mode);
  return valid ? the_module->Init(*param) : ORV_ZQ_MESSAGE_ERROR_INVALID_ARGUMENT;
}

int32_t orvZqMessageTerm() {
  return started ? the_module->Term() : ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
}

int32_t orvZqMessageAbort() {
  return started ? the_module->Abort() : ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
}

int32_t orvZqMessageSyncMessage() {
  return CallLibrary(true, [](MavMessageLib& library) { return library.SyncMessage(); });
}

int32_t orvZqMessageGetEntryCount(uint32_t* total, uint32_t* unseen) {
  return CallLibrary(total != nullptr && unseen != nullptr,
                     [=](MavMessageLib& library) { return library.GetEntryCount(total, unseen); });
}

int32_t orvZqMessageGetEntries(int32_t offset, int32_t count, OrvZqMessageEntry* entries,
                               uint32_t* listed) {
  const bool valid = offset >= 0 && count >= 1 && count <= ORV_ZQ_MESSAGE_MAX_ENTRIES &&
                     entries != nullptr && listed != nullptr;
  return CallLibrary(valid, [=](MavMessageLib& library) {
    return library.GetEntries(offset, {entries, static_cast<size_t>(count)}, listed);
  });
}

int32_t orvZqMessageGetMessage(const char* messageId, void* buffer, uint32_t capacity,
                               uint32_t* size) {
  return ReadMessage(JobId::kGetMessage, messageId, buffer, capacity, size);
}

int32_t orvZqMessageGetAttachedData(const char* messageId, void* buffer, uint32_t capacity,
                                    uint32_t* size) {
  return ReadMessage(JobId::kGetAttachedData, messageId, buffer, capacity, size);
}

int32_t orvZqMessageSetMessageFlag(const char* messageId) {
  return CallLibrary(IsMessageId(messageId),
                     [=](MavMessageLib& library) { return library.SetMessageFlag(messageId); });
}
