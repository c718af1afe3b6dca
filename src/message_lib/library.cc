#include "message_lib/library.h"

#include <atomic>
#include <string_view>
#include <utility>

#include "mail_client/mail_api.h"
#include "message_lib/identity/communication_id.h"
#include "message_lib/identity/peer_identity.h"
#include "message_lib/jobs/get_entries_job.h"
#include "message_lib/jobs/get_entry_count_job.h"
#include "message_lib/jobs/get_message_job.h"
#include "message_lib/jobs/init_job.h"
#include "message_lib/jobs/set_message_flag_job.h"
#include "message_lib/jobs/sync_message_job.h"
#include "message_lib/jobs/term_job.h"
#include "platform/kernel.h"

namespace orv::message_lib {
namespace {

constexpr int32_t kWorkerPriority = 0x100000FB;
constexpr uint32_t kWorkerStackSize = 0x4000;
constexpr int32_t kFetchCount = 50;

// Where the reply callback, which gets no context, finds the library.
constinit std::atomic<MavMessageLib*> instance = nullptr;

int32_t ResultOf(const JobReport& report) {
  switch (report.outcome) {
    case JobOutcome::kCancelRequested:
    case JobOutcome::kCancelled:
      return ORV_ZQ_MESSAGE_ERROR_TERMINATED;
    case JobOutcome::kReplyError:
      return ORV_ZQ_MESSAGE_ERROR_SERVICE;
    case JobOutcome::kRequestFailed:
      return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
    case JobOutcome::kCacheOnly:
      if (report.jobId == JobId::kSyncMessage) return ORV_ZQ_MESSAGE_ERROR_CACHE_ONLY;
      break;
    case JobOutcome::kSuccess:
      break;
  }
  return ORV_ZQ_MESSAGE_OK;
}

// False for a reply that opens a session whose JID is not known to be the user's.
bool PassesJidCheck(const mail_client::MailReply& reply) {
  constexpr char kSourceName[] = "cdlg/src/vun_mail_dialog/src/message_lib/mav_message_lib";
  constexpr int kSourceLine = 238;

  if (reply.callId != mail_client::CallId::kStartSession || reply.data == nullptr ||
      reply.dataLength == 0) {
    return true;
  }
  oyl::OylString own_address;
  if (!OwnAddressIfSignedIn(own_address).ok()) return false;
  if (own_address == std::string_view(static_cast<const char*>(reply.data), reply.dataLength)) {
    return true;
  }
  platform::DebugPrint("%s:%d: OnMailReplyCallback: JID mismatch\n", kSourceName, kSourceLine);
  return false;
}

}  // namespace

MavMessageLib::MavMessageLib() : MavMessageThread("OrvZqMessageLibThread") { instance = this; }

MavMessageLib::~MavMessageLib() {
  MavMessageLibShutdown();
  instance = nullptr;
}

// No job is pending, since each has a caller that waits for it.
void MavMessageLib::MavMessageLibShutdown() {
  MavMessageThread::Stop();
  // This waits for the pump, which may still be on its way out of the last report.
  jobQueue_.reset();
}

int32_t MavMessageLib::MavMessageLibSetup(const OrvZqMessageInitParam& param) {
  oyl::OylString own_address;
  if (!OwnAddressIfSignedIn(own_address).ok()) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
  optionFlags_ = param.optionFlags;
  paramTable_ = DefaultParamTable(param, FindCommunicationId(), own_address);

  if (!jobQueue_) {
    oyl::OylJobQueueOptions options = oyl::OylJobQueue::DefaultOptions();
    options.priority = kWorkerPriority;
    options.stack_size = kWorkerStackSize;
    options.worker_count = 1;
    jobQueue_ = oyl::MakeUnique<oyl::OylJobQueue>("MessageLibJobQueue", options);
  }
  if (!jobQueue_ || jobQueue_->WorkerCount() == 0) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;

  Start(0);  // No call depends on this thread, so the library can do without it.
  return ORV_ZQ_MESSAGE_OK;
}

int32_t MavMessageLib::Init() {
  return RunJob(oyl::MakeShared<MavMessageJobInit>(&OnMailReplyCallback));
}

int32_t MavMessageLib::SyncMessage() {
  return RunJob(oyl::MakeShared<MavMessageJobSyncMessage>(kFetchCount));
}

int32_t MavMessageLib::GetEntryCount(uint32_t* total, uint32_t* unseen) {
  return RunJob(
      oyl::MakeShared<MavMessageJobGetEntryCount>(paramTable_, optionFlags_, total, unseen));
}

int32_t MavMessageLib::GetEntries(int32_t offset, std::span<OrvZqMessageEntry> entries,
                                  uint32_t* count) {
  return RunJob(
      oyl::MakeShared<MavMessageJobGetEntries>(offset, paramTable_, optionFlags_, entries, count));
}

int32_t MavMessageLib::GetMessage(JobId job_id, const char* message_id, std::span<char> buffer,
                                  uint32_t* size) {
  oyl::OylString id;
  if (!id.Assign(message_id)) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
  return RunJob(oyl::MakeShared<MavMessageJobGetMessage>(job_id, std::move(id), buffer, size));
}

int32_t MavMessageLib::SetMessageFlag(const char* message_id) {
  oyl::OylString id;
  if (!id.Assign(message_id)) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
  return RunJob(oyl::MakeShared<MavMessageJobSetMessageFlag>(
      std::move(id), mail_client::wire::kFlagAttachmentUsed));
}

int32_t MavMessageLib::Term() {
  const int32_t result = RunJob(oyl::MakeShared<MavMessageJobTerm>());
  if (result != ORV_ZQ_MESSAGE_OK) mail_client::MailApiClientStop();
  return result;
}

int32_t MavMessageLib::RunJob(oyl::SharedPtr<MavMailerJobInterface> job) {
  if (!job || !job->AddListener(this)) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
  Submission submission{std::move(job)};
  if (const int32_t error = Submit(submission); error != ORV_ZQ_MESSAGE_OK) return error;
  const oyl::ScopedLock lock(mutex_);
  while (!submission.result) cond_.Wait();
  return *submission.result;
}

// The job is listed before it is queued, since it may run, and get replies, at once.
int32_t MavMessageLib::Submit(Submission& submission) {
  const oyl::ScopedLock submitting(submitMutex_);
  {
    const oyl::ScopedLock lock(mutex_);
    if (cancelled_ && submission.job->GetJobId() != JobId::kTerm) {
      return ORV_ZQ_MESSAGE_ERROR_TERMINATED;
    }
    if (!pending_.PushBack(&submission)) return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
  }
  if (jobQueue_->Enqueue(submission.job) == 0) return ORV_ZQ_MESSAGE_OK;
  const oyl::ScopedLock lock(mutex_);
  pending_.Shrink(pending_.size() - 1);
  return ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
}

void MavMessageLib::CancelJobs() {
  while (const oyl::SharedPtr<MavMailerJobInterface> job = NextJobToCancel()) {
    job->OnCancelRequest();
  }
}

// The newest comes first, so that no job starts because the one before it was cancelled.
oyl::SharedPtr<MavMailerJobInterface> MavMessageLib::NextJobToCancel() {
  const oyl::ScopedLock lock(mutex_);
  cancelled_ = true;
  for (size_t i = pending_.size(); i-- > 0;) {
    if (!std::exchange(pending_[i]->cancelled, true)) return pending_[i]->job;
  }
  return {};
}

oyl::SharedPtr<MavMailerJobInterface> MavMessageLib::FrontJob() {
  const oyl::ScopedLock lock(mutex_);
  if (pending_.empty()) return {};
  return pending_.front()->job;
}

void MavMessageLib::OnMailReplyCallback(const mail_client::MailReply* reply) {
  MailerMessage message(*reply);
  message.jidMismatch = !PassesJidCheck(*reply);
  if (const oyl::SharedPtr<MavMailerJobInterface> job = instance.load()->FrontJob()) {
    job->OnMailerEvent(message);
  }
}

void MavMessageLib::OnEvent(const oyl::EventBase& event) {
  OnJobEvent(static_cast<const JobEvent&>(event));
}

void MavMessageLib::OnJobEvent(const JobEvent& event) {
  if (event.GetCode() != MavMessageJobEvent::kJobFinished) return;
  OnJobFinished(static_cast<const JobFinishedEvent&>(event).Payload());
}

void MavMessageLib::OnJobFinished(const JobReport& report) {
  const oyl::ScopedLock lock(mutex_);
  pending_.front()->result = ResultOf(report);
  pending_.Erase(0);
  cond_.NotifyAll();
}

}  // namespace orv::message_lib
