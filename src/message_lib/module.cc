#include "message_lib/module.h"

#include <utility>

#include "message_lib/identity/user_lookup.h"
#include "platform/kernel.h"

namespace orv::message_lib {
namespace {

constexpr uint32_t kLookupWorkSize = 10240;

}  // namespace

int32_t Module::Init(uint32_t mode) {
  OrvZqMessageInitParam param;
  {
    const oyl::ScopedLock lock(mutex_);
    param = initParam_;
  }
  param.mode = mode;
  return Init(param);
}

int32_t Module::Init(const OrvZqMessageInitParam& param) {
  {
    const oyl::ScopedLock lock(mutex_);
    if (library_) return ORV_ZQ_MESSAGE_ERROR_ALREADY_INITIALIZED;
    initParam_ = param;
    if (const int32_t error = StartUp(); error != ORV_ZQ_MESSAGE_OK) {
      ShutDown();
      return error;
    }
    terminated_ = false;
    ++callers_;
  }
  return Leave(library_->Init());
}

int32_t Module::Term() {
  const oyl::ScopedLock lock(mutex_);
  const int32_t refusal = Refusal(/*arguments_valid=*/true);
  return refusal != 0 ? refusal : Close();
}

int32_t Module::Abort() {
  const oyl::ScopedLock lock(mutex_);
  if (!library_) return ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
  const bool aborted_already = std::exchange(terminated_, true);
  if (!aborted_already) library_->CancelJobs();
  if (!closing_) return Close();
  while (closing_) changed_.Wait();
  return ORV_ZQ_MESSAGE_ERROR_TERMINATED;
}

int32_t Module::Enter(bool arguments_valid) {
  const oyl::ScopedLock lock(mutex_);
  const int32_t refusal = Refusal(arguments_valid);
  if (refusal == 0) ++callers_;
  return refusal;
}

int32_t Module::Leave(int32_t result) {
  const oyl::ScopedLock lock(mutex_);
  --callers_;
  changed_.NotifyAll();
  return result;
}

int32_t Module::Refusal(bool arguments_valid) const {
  if (terminated_) return ORV_ZQ_MESSAGE_ERROR_TERMINATED;
  if (!arguments_valid) return ORV_ZQ_MESSAGE_ERROR_INVALID_ARGUMENT;
  return library_ && !closing_ ? ORV_ZQ_MESSAGE_OK : ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
}

int32_t Module::StartUp() {
  StartLookup();
  if (!pump_.Start()) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
  library_ = oyl::MakeUnique<MavMessageLib>();
  return library_ ? library_->MavMessageLibSetup(initParam_) : ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
}

// Without the facility the library still works: its rows only lack the senders' ids.
void Module::StartLookup() {
  int32_t state = 0;
  ZqUtilQueryState(&state);
  if (state == platform::kLookupInitialized) return;
  const int32_t result = ZqUtilInitWithParam(kLookupWorkSize, 0);
  lookupStarted_ = result >= 0;
  if (!lookupStarted_) platform::DebugPrint("orvZqLookupInit return. ret = 0x%x\n", result);
}

// The mutex is free only while the callers leave; whoever comes later waits for the outcome.
int32_t Module::Close() {
  closing_ = true;
  while (callers_ > 0) changed_.Wait();
  const int32_t result = library_->Term();
  ShutDown();
  closing_ = false;
  changed_.NotifyAll();
  return result;
}

void Module::ShutDown() {
  library_.reset();
  pump_.Stop();
  if (std::exchange(lookupStarted_, false)) {
    platform::DebugPrint("orvZqLookupNetTerm return. ret = 0x%x\n", ZqUtilTerm());
  }
}

}  // namespace orv::message_lib
