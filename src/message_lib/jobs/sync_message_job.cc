#include "message_lib/jobs/sync_message_job.h"

#include "mail_client/mail_api.h"

namespace orv::message_lib {
namespace {

using enum State;

constexpr State kStates[] = {kIdle,           kStartSession, kSyncFolders,
                             kSelectFolder,   kStopSession,  kCancelRequest,
                             kGetNewMessages, kSyncMessages, kEnd};
constexpr Transition kTransitions[] = {
    {kStartSession, Event::kConnectionCacheOnly, kStopSession, JobOutcome::kCacheOnly},
    {kStartSession, Event::kConnectionServer, kSyncFolders, JobOutcome::kSuccess},
    {kSyncFolders, Event::kReplyOk, kSelectFolder},
    {kSelectFolder, Event::kReplyOk, kGetNewMessages},
    {kGetNewMessages, Event::kReplyOk, kSyncMessages},
    {kSyncMessages, Event::kReplyOk, kStopSession},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobSyncMessage::InitStates() {
  CreateSessionMachine(machine, "MavMessageJobSyncMessageSm", kStates, kTransitions);
}

MavMessageJobSyncMessage::MavMessageJobSyncMessage(int32_t fetch_count)
    : SessionJob(JobId::kSyncMessage, "MavMessageJob_SyncMessage", *machine),
      fetchCount_(fetch_count) {}

void MavMessageJobSyncMessage::TakeOwnStep(State state) {
  if (state == kSyncFolders) {
    SyncFolders();
  } else {
    RequestBatch(state == kGetNewMessages ? CallId::kFetchNewMessages : CallId::kSyncMessages,
                 /*proceed=*/false);
  }
}

void MavMessageJobSyncMessage::OnReply(CallId kind, const MailerMessage& message) {
  if (message.rawPayload > 0) {
    RequestBatch(kind, /*proceed=*/true);
  } else {
    SessionJob::OnReply(kind, message);
  }
}

void MavMessageJobSyncMessage::SyncFolders() {
  if (mail_client::MailApiFolderExists(sessionHandle(), kInbox) > 0) {
    Post(MavMessageJobEvent::kReplyOk);
  } else {
    Request(CallId::kSyncFolders,
            [this] { return mail_client::MailApiSyncFolders(sessionHandle()); });
  }
}

void MavMessageJobSyncMessage::RequestBatch(CallId kind, bool proceed) {
  const auto call = kind == CallId::kFetchNewMessages ? mail_client::MailApiFetchNewMessages
                                                      : mail_client::MailApiSyncMessages;
  Request(kind, [&] { return call(sessionHandle(), fetchCount_, proceed); });
}

}  // namespace orv::message_lib
