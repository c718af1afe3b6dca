// The events that drive jobs, and those by which jobs report to their listeners.
#pragma once

#include <cstdint>

#include "oyl/events/event_base.h"

namespace orv::message_lib {

enum class MavMessageJobEvent : uint32_t {
  kStart = 0x101,
  kQuit = 0x102,          // Ends the event loop.
  kMailerReply = 0x4011,  // A MailerReplyEvent.
  kMessageData = 0x4012,  // A MessageDataEvent.
  kCancel = 0x4013,
  kJobStarted = 0x4014,  // To the listeners; the first parameter is the JobId.
  kRequestNg = 0x4017,   // A request could not be issued.
  kReplyOk = 0x4018,     // A synchronous request succeeded,
  kReplyNg = 0x4019,     // or failed.
  kEnd = 0x401A,
  kJobFinished = 0x401B,  // To the listeners; a JobFinishedEvent.
  kSetFlag = 0x401D,      // The text was delivered, and the message must be marked as seen,
  kKeepFlag = 0x401E,     // or is marked already.
  kStop = 0x401F,         // A cancelled job has a session to stop.
};

// Which class an event is of.
enum class JobEventType : uint32_t {
  kPlain = 0,
  kMailerReply = 6,
  kMessageData = 7,
  kJobFinished = 10,
};

class JobEvent : public oyl::EventBase {
 public:
  static constexpr int32_t kUnused = -1;

  explicit JobEvent(MavMessageJobEvent code, int32_t param1 = kUnused, int32_t param2 = kUnused)
      : code_(code), param1_(param1), param2_(param2) {}

  oyl::SharedPtr<EventBase> Clone() const override { return oyl::MakeShared<JobEvent>(*this); }
  bool IsValid() const override { return true; }

  JobEventType GetType() const { return type_; }
  MavMessageJobEvent GetCode() const { return code_; }
  int32_t GetParam1() const { return param1_; }
  int32_t GetParam2() const { return param2_; }

 protected:
  void SetType(JobEventType type) { type_ = type; }

 private:
  JobEventType type_ = JobEventType::kPlain;
  MavMessageJobEvent code_;
  int32_t param1_;
  int32_t param2_;
};

}  // namespace orv::message_lib
