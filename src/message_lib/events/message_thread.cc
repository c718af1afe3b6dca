#include "message_lib/events/message_thread.h"

namespace orv::message_lib {
namespace {

constexpr int32_t kPriority = 0x10000104;
constexpr uint32_t kStackSize = 0x4000;

}  // namespace

MavMessageThread::MavMessageThread(const char* name)
    : OylThread(name, kPriority, kStackSize), EventSink("_MavMessageThreadQ_") {}

oyl::ResultHolder MavMessageThread::Start(uint32_t argument) {
  // No caller waits for what such a thread does, so without its queue it is just not started.
  if (!queue().Open()) return oyl::ResultHolder(0);
  const oyl::ResultHolder started = OylThread::Start(argument);
  if (started.ok()) PostEvent(JobEvent(MavMessageJobEvent::kStart));
  return started;
}

oyl::ResultHolder MavMessageThread::Stop() {
  // Without memory for the event, closing the queue is what ends the thread.
  if (!PostEvent(JobEvent(MavMessageJobEvent::kQuit)).ok()) queue().Close();
  const oyl::ResultHolder joined(Join());
  queue().Close();
  return joined;
}

int32_t MavMessageThread::Main(uint32_t /*argument*/) {
  while (!IsStopRequested() && ServeOnePass()) {
  }
  return 0;
}

}  // namespace orv::message_lib
