// What the jobs do when the service answers as a healthy one never would, or not for a while.

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "mail_client/wire/folder_bodies.h"
#include "mail_client/wire/session_bodies.h"
#include "message_lib/started_module.h"
#include "support/database.h"
#include "support/eventually.h"
#include "support/scripted_service.h"

namespace orv::test {
namespace {

namespace wire = mail_client::wire;
using platform::IpcAnswer;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using wire::Command;

constexpr int64_t kBusyPauseUs = 5'000'000;

template <typename Body>
IpcAnswer AnswerOf(const Body& body) {
  const auto bytes = std::as_bytes(std::span(&body, 1));
  return {0, {bytes.begin(), bytes.end()}};
}

IpcAnswer SessionOf(const char* jid) {
  wire::OpenSessionAnswer answer = {0, 7, {}};
  answer.jid.AssignCut(jid);
  return AnswerOf(answer);
}

std::future<int32_t> InBackground(std::function<int32_t()> call) {
  return std::async(std::launch::async, std::move(call));
}

int32_t SetFlag() { return orvZqMessageSetMessageFlag("1"); }

// Whether an Abort has cancelled the jobs, asked in a way that submits none.
bool IsAborted() { return orvZqMessageSetMessageFlag("") == kTerminated; }

class Session : public StartedModule {
 protected:
  using Override = std::function<std::optional<IpcAnswer>(Command)>;

  Session() { database_.AddFolder(1, "INBOX"); }

  // Initialises the library. What `override` leaves unanswered succeeds.
  void Start(const Override& override) {
    service_.emplace([override](const ServiceRequest& request) {
      const auto command = static_cast<Command>(request.command);
      if (std::optional<IpcAnswer> answer = override(command)) return *answer;
      if (command == Command::kOpenSession) return SessionOf(kUserAddress);
      return IpcAnswer{0, std::vector<std::byte>(wire::kMaxBodySize)};
    });
    ASSERT_EQ(Init(), kOk);
  }

  // Since the last call, and less those that only keep the session alive.
  std::vector<Command> Commands() {
    std::vector<Command> commands;
    for (const ServiceRequest& request : service_->TakeRequests()) {
      commands.push_back(static_cast<Command>(request.command));
    }
    std::erase(commands, Command::kKeepAlive);
    return commands;
  }

  ptrdiff_t BusyPauses() const {
    const std::vector<int64_t> delays = faults_.Seen(Call::kDelay);
    return std::count(delays.begin(), delays.end(), kBusyPauseUs);
  }

  static std::optional<IpcAnswer> AlwaysBusy(Command /*command*/) {
    return IpcAnswer{wire::kResultBusy, {}};
  }

  Database database_;
  std::optional<ScriptedService> service_;
};

TEST_F(Session, ARefusalAtAnyStepIsAnErrorAndAnOpenSessionIsStillStopped) {
  std::atomic<Command> refused = Command::kCommit;
  Start([&](Command command) -> std::optional<IpcAnswer> {
    if (command != refused) return std::nullopt;
    return IpcAnswer{wire::kResultFailed, {}};
  });
  const auto read = [] {
    char byte = 0;
    uint32_t size = 0;
    return orvZqMessageGetMessage("1", &byte, 1, &size);
  };
  const std::pair<Command, std::function<int32_t()>> kCases[] = {
      {Command::kOpenSession, SetFlag}, {Command::kSelectFolder, SetFlag},
      {Command::kSetFlags, SetFlag},    {Command::kCloseSession, SetFlag},
      {Command::kFetchMessage, read},   {Command::kFolderStatus, orvZqMessageSyncMessage},
  };
  for (const auto& [command, call] : kCases) {
    refused = command;
    EXPECT_EQ(call(), kServiceError) << static_cast<int>(command);
    const std::vector<Command> sent = Commands();
    EXPECT_THAT(sent, Contains(command).Times(1));
    EXPECT_EQ(sent.back(), command == Command::kOpenSession ? command : Command::kCloseSession);
  }
  refused = Command::kCommit;
  EXPECT_EQ(SetFlag(), kOk);
}

TEST_F(Session, SomebodyElsesSessionIsStoppedUnread) {
  Start([](Command command) -> std::optional<IpcAnswer> {
    if (command != Command::kOpenSession) return std::nullopt;
    return SessionOf("mallory@example.net");
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(Count(), kServiceError);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("JID mismatch"));
  EXPECT_THAT(Commands(), ElementsAre(Command::kOpenSession, Command::kCloseSession));
}

TEST_F(Session, FoldersAreSynchronisedOnlyWhenTheInboxIsUnknown) {
  Start([](Command) { return std::nullopt; });
  EXPECT_EQ(orvZqMessageSyncMessage(), kOk);
  EXPECT_THAT(Commands(), Not(Contains(Command::kListFolders)));
  database_.Run("DELETE FROM Folder");
  orvZqMessageSyncMessage();
  EXPECT_THAT(Commands(), Contains(Command::kListFolders));
}

TEST_F(Session, ABusyAccountIsAskedAgainAfterAPause) {
  int refusals = 2;
  Start([&](Command command) { return refusals-- > 0 ? AlwaysBusy(command) : std::nullopt; });
  faults_.Watch(Call::kDelay);
  EXPECT_EQ(SetFlag(), kOk);
  EXPECT_EQ(BusyPauses(), 2);
  EXPECT_THAT(Commands(),
              ElementsAre(Command::kOpenSession, Command::kOpenSession, Command::kOpenSession,
                          Command::kSelectFolder, Command::kSetFlags, Command::kCloseSession));
}

TEST_F(Session, AbortReleasesEveryCallerThatABusyAccountHoldsUp) {
  Start(AlwaysBusy);
  faults_.Watch(Call::kDelay);
  std::future<int32_t> callers[] = {InBackground(SetFlag), InBackground(Count),
                                    InBackground(orvZqMessageSyncMessage)};
  EXPECT_TRUE(Eventually([&] { return BusyPauses() >= 3; }));
  std::future<int32_t> rival = InBackground(orvZqMessageAbort);
  const int32_t result = orvZqMessageAbort();
  EXPECT_THAT((std::vector{result, rival.get()}),
              testing::UnorderedElementsAre(kOk, testing::AnyOf(kTerminated, kNotInitialized)));
  for (std::future<int32_t>& caller : callers) EXPECT_EQ(caller.get(), kTerminated);
}

TEST_F(Session, StoppingTheModuleFirstAbortsTheLibrary) {
  Start(AlwaysBusy);
  faults_.Watch(Call::kDelay);
  std::future<int32_t> caller = InBackground(SetFlag);
  EXPECT_TRUE(Eventually([&] { return BusyPauses() >= 1; }));
  EXPECT_EQ(module_stop(), 0);
  EXPECT_EQ(caller.get(), kTerminated);
  module_start();
}

TEST_F(Session, AbortDuringARequestStopsTheSession) {
  std::future<int32_t> abort;
  Start([&](Command command) {
    if (command == Command::kSetFlags) {
      abort = InBackground(orvZqMessageAbort);
      EXPECT_TRUE(Eventually(IsAborted));
    }
    return std::nullopt;
  });
  EXPECT_EQ(SetFlag(), kTerminated);
  EXPECT_EQ(Commands().back(), Command::kCloseSession);
  EXPECT_EQ(abort.get(), kOk);
}

TEST_F(Session, AbortGetsThroughAStreamOfMoreRepliesThanALaneHolds) {
  database_.Run("DELETE FROM Folder");
  std::future<int32_t> abort;
  int pages = 0;
  Start([&](Command command) -> std::optional<IpcAnswer> {
    if (command != Command::kListFolders) return std::nullopt;
    if (++pages == 2) {
      abort = InBackground(orvZqMessageAbort);
      EXPECT_TRUE(Eventually(IsAborted));
    }
    wire::ListFoldersAnswer page = {};
    page.entries.fill({0, wire::FolderState::kNew, 0, {"Folder"}});
    page.count = page.entries.size();
    page.more = pages < 50 ? 1 : 0;
    return AnswerOf(page);
  });
  EXPECT_EQ(orvZqMessageSyncMessage(), kTerminated);
  EXPECT_THAT(Commands(), Contains(Command::kCreateFolder).Times(350));
  EXPECT_EQ(abort.get(), kOk);
}

}  // namespace
}  // namespace orv::test
