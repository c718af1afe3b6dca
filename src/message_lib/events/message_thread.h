#pragma once

#include <cstdint>

#include "message_lib/events/event_sink.h"
#include "oyl/threads/thread.h"

namespace orv::message_lib {

// A thread that serves the events posted to it, from Start() until Quit.
class MavMessageThread : public oyl::OylThread, public EventSink {
 public:
  // `name` must outlive the object.
  explicit MavMessageThread(const char* name);

  // Opens the queue, starts the thread and posts Start. Without memory for the queue it starts
  // nothing, and still succeeds.
  oyl::ResultHolder Start(uint32_t argument) override;
  // Lets the thread serve what was posted, joins it and closes the queue. Answers the result of the
  // join. Not for the thread itself.
  oyl::ResultHolder Stop() override;

 private:
  int32_t Main(uint32_t argument) override;
  void OnQuit() override { RequestStop(); }
};

}  // namespace orv::message_lib
