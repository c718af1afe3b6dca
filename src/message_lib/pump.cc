#include "message_lib/pump.h"

#include "oyl/jobs/job_queue.h"
#include "platform/kernel.h"
#include "platform/thread_manager.h"

namespace orv::message_lib {
namespace {

constexpr int32_t kPriority = 0x100000ED;
constexpr uint32_t kStackSize = 0x10000;
constexpr uint32_t kPeriodUs = 17000;

}  // namespace

bool Pump::Start() {
  pumpStop_ = false;
  pumpThreadId_ = platform::CreateThread("OrvZqMessageOylMainThread", MavMessagePumpThreadMain,
                                         kPriority, kStackSize);
  platform::DebugPrint("UID = %x\n\n", pumpThreadId_);
  const int32_t result = platform::StartThread(pumpThreadId_, this);
  if (result < 0) platform::DebugPrint("orvKernelStartThread() failed. ret = 0x%x\n", result);
  return result >= 0;
}

void Pump::Stop() {
  pumpStop_ = true;
  platform::DeleteThread(pumpThreadId_);
}

void Pump::MavMessagePumpThreadMain(void* pump) {
  while (!static_cast<Pump*>(pump)->pumpStop_) {
    platform::DelayThread(kPeriodUs);
    oyl::OylJobQueue::DispatchAll();
  }
}

}  // namespace orv::message_lib
