// The library object, which turns each exported call into a job and blocks the caller until that
// job has been reported.
//
// Threads: the host's callers submit; the pump thread hands jobs to the one worker and reports
// them; the worker runs a job's state machine; the mail client's thread delivers replies.
//
// Lock order. A thread that holds one of these locks takes only locks further down the list:
//   1. the module's mutex (module.h), while it sets the library up, cancels it or terminates it
//   2. submitMutex_, across the queueing of one job
//   3. the registry lock of the job queues, which the pump holds while it reports a job
//   4. a job's listener list, while its listeners run
//   5. a job's request map, across an asynchronous mail call, which takes the client's queue locks
//   6. mutex_, and the mutex of an event queue; never both
//   7. the heap's lock
// Replies and cancels reach a job with none of 2 to 6 held, since they may wait for room in its
// lane.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "mail_client/mail_reply.h"
#include "message_lib/entry_query.h"
#include "message_lib/events/job_finished_event.h"
#include "message_lib/events/message_thread.h"
#include "message_lib/jobs/mailer_job.h"
#include "orv/zq_message.h"
#include "oyl/events/listener_list.h"
#include "oyl/jobs/job_queue.h"
#include "oyl/memory/unique_ptr.h"
#include "oyl/memory/vector.h"
#include "oyl/threads/mutex.h"

namespace orv::message_lib {

// At most one exists at a time, and the pump must run for all of its life. Results are those of the
// exports.
class MavMessageLib final : private MavMessageThread, private oyl::EventListener {
 public:
  MavMessageLib();
  // Shuts down what was set up. No caller may be inside.
  ~MavMessageLib() override;

  // Builds the entry query and starts the threads; a job queue made by an earlier set-up is kept.
  // After a failure the object is only fit to be deleted.
  [[nodiscard]] int32_t MavMessageLibSetup(const OrvZqMessageInitParam& param);

  // The submitters. Any number of threads may call; the arguments have been checked.
  int32_t Init();
  int32_t SyncMessage();
  int32_t GetEntryCount(uint32_t* total, uint32_t* unseen);
  int32_t GetEntries(int32_t offset, std::span<OrvZqMessageEntry> entries, uint32_t* count);
  // `job_id` chooses between the text and the attached data.
  int32_t GetMessage(JobId job_id, const char* message_id, std::span<char> buffer, uint32_t* size);
  int32_t SetMessageFlag(const char* message_id);
  // Stops the mail client, whatever the result. No other caller may be inside.
  int32_t Term();

  // Cancels every pending job, and makes every later submitter but Term() fail. Does not wait for
  // the jobs to end.
  void CancelJobs();

 private:
  // A job between its submission and its report. It lives on its caller's stack.
  struct Submission {
    oyl::SharedPtr<MavMailerJobInterface> job;
    bool cancelled = false;
    std::optional<int32_t> result = std::nullopt;
  };

  static void OnMailReplyCallback(const mail_client::MailReply* reply);

  void MavMessageLibShutdown();

  // Takes an empty `job` for one that got no memory.
  int32_t RunJob(oyl::SharedPtr<MavMailerJobInterface> job);
  int32_t Submit(Submission& submission);
  oyl::SharedPtr<MavMailerJobInterface> FrontJob();
  oyl::SharedPtr<MavMailerJobInterface> NextJobToCancel();

  using MavMessageThread::OnEvent;
  void OnEvent(const oyl::EventBase& event) override;
  void OnJobEvent(const JobEvent& event);
  void OnJobFinished(const JobReport& report);

  uint32_t optionFlags_ = 0;
  MailParamTable paramTable_;
  oyl::UniquePtr<oyl::OylJobQueue> jobQueue_;

  // Keeps `pending_` in the order of the job queue.
  oyl::Mutex submitMutex_{"OrvZqMessageLibSubmitMutex"};
  // Guards what follows, and the submissions.
  oyl::Mutex mutex_{"OrvZqMessageLibMutex"};
  oyl::Cond cond_{"OrvZqMessageLibCond", mutex_};
  // There is one worker, so the front job is the one that runs or is the next to.
  oyl::Vector<Submission*> pending_;
  bool cancelled_ = false;
};

}  // namespace orv::message_lib
