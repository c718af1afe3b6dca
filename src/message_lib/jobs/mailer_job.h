#pragma once

#include <atomic>
#include <cstdint>

#include "mail_client/call_id.h"
#include "message_lib/events/job_finished_event.h"
#include "message_lib/events/mailer_message.h"
#include "message_lib/jobs/message_job.h"
#include "message_lib/jobs/request_map.h"
#include "message_lib/records/message_record.h"
#include "message_lib/states/state_machine.h"
#include "oyl/events/listener_list.h"

namespace orv::message_lib {

// The base of the seven jobs: a state machine whose steps call the mail client, and whose events
// are that client's replies. Its listeners hear JobStarted on the worker and JobFinished on the
// pump thread. All that is not public runs on the worker unless it says otherwise.
class MavMailerJobInterface : public MavMessageJob, public oyl::ListenerList, private StateActions {
 public:
  MavMailerJobInterface(JobId job_id, const char* name, const StateMachine& machine)
      : MavMessageJob(name),
        ListenerList("MavMailerJobInterface"),
        jobId_(job_id),
        context_(machine, *this) {}

  // On the mail client's thread, inside its reply callback. A reply to no request of this job is
  // ignored. Waits while the job's lane is full.
  void OnMailerEvent(const MailerMessage& message);

  // From any thread, at any time. A job that has not begun takes no step at all; one that is under
  // way is cancelled if its state allows that, and otherwise runs to its end. Waits while the job's
  // lane is full.
  void OnCancelRequest();

  void OnFinished(int32_t result) final;

  JobId GetJobId() const { return jobId_; }

 protected:
  using CallId = mail_client::CallId;

  // Takes the step of any state but CancelRequest and End.
  virtual void TakeStep(State state) = 0;
  // The final reply to a request, with a result of 0 or more.
  virtual void OnReply(CallId kind, const MailerMessage& message);
  // A reply with a negative result, which ends its request.
  virtual void OnRefusal(CallId kind, int32_t result);
  // A row of an entry query. False when there is no memory to keep it.
  [[nodiscard]] virtual bool OnRow(uint32_t /*index*/, const MessageRecord& /*record*/) {
    return true;
  }
  // Whether the cancel step must go on to stop a session.
  virtual bool HasSession() const { return false; }
  // On the pump thread, when the job has succeeded and before its listeners hear of it.
  virtual void WriteOutputs() {}

  // Makes the asynchronous mail call `issue()`. When it is not issued, Request_Ng follows.
  template <typename Issue>
  void Request(CallId kind, Issue issue) {
    if (requests_.AddRequest(kind, issue)) return;
    SetStatus(kind, 0);
    Post(MavMessageJobEvent::kRequestNg);
  }
  // Takes the result of a synchronous mail call. When it is negative, Reply_Ng follows.
  [[nodiscard]] bool Succeeded(CallId kind, int32_t result) {
    return result >= 0 || Failed(kind, result);
  }
  // As Succeeded(), for a call whose only success is 0.
  [[nodiscard]] bool SucceededWithZero(CallId kind, int32_t result) {
    return result == 0 || Failed(kind, result);
  }

  // The last mail call that went wrong, which the job's report carries.
  void SetStatus(CallId kind, int32_t result);
  CallId GetLastKind() const { return lastKind_; }
  int32_t GetLastResult() const { return lastResult_; }

  void Post(MavMessageJobEvent code) { PostEvent(JobEvent(code)); }
  void Dispatch(Event event) { context_.Dispatch(event); }

  bool IsCancelWanted() const { return cancelWanted_; }

 private:
  void OnStart() final;
  void OnEvent(const JobEvent& event) final;
  void OnEventLost() final;
  void Enter(State state) final;
  void SetResult(JobOutcome outcome) final { MavMessageJob::SetResult(outcome); }

  // Records the failure of a synchronous mail call and posts Reply_Ng. Answers false.
  bool Failed(CallId kind, int32_t result);
  bool PostReply(CallId kind, const MailerMessage& message);
  void DispatchReply(const MailerMessage& message, const MessageRecord* row);
  void CancelRequest();
  oyl::Vector<RequestMap::Request> AbandonRequests();

  const JobId jobId_;
  StateMachineContext context_;
  RequestMap requests_;
  CallId lastKind_ = {};
  int32_t lastResult_ = 0;
  std::atomic<bool> cancelWanted_ = false;
};

}  // namespace orv::message_lib
