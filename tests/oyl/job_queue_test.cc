/*
 * Runs OylJobQueue with jobs that stay on their worker until a test releases them, so that each
 * test decides when a worker becomes idle. Workers execute Run, while results are reported on the
 * thread that calls Dispatch, and the order of those reports is read from one shared list. A
 * typical test submits, dispatches to start the work, finishes a job and dispatches again to
 * collect it. The later tests cover destruction beside a pumping thread and queues that get fewer
 * workers than they asked for.
 */
#include "oyl/jobs/job_queue.h"

#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/eventually.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

using test::Call;
using test::Eventually;
using testing::ElementsAre;
using testing::IsEmpty;

using Reports = std::vector<std::string>;

// Runs until it is let go, with the result 7. Reports "<name>=<result>".
class GatedJob : public OylJob {
 public:
  GatedJob(const char* name, Reports& reports) : OylJob(name), reports_(reports) {}

  // Only raises the flag and does not wait, so it may come before the job has started.
  void LetGo() { let_go_ = true; }
  // Waits for kDone as well, so that the next Dispatch finds a finished job and not one still on
  // its way out of Run.
  [[nodiscard]] bool Finish() {
    LetGo();
    return Eventually([this] { return state() == JobState::kDone; });
  }

  // Both keep the default id until their callback has run, which is how a job that never ran is
  // recognised.
  std::thread::id ran_on, reported_on;

 private:
  int32_t Run() override {
    ran_on = std::this_thread::get_id();
    // A wait that runs out gives -1, so a forgotten LetGo shows as a wrong report instead of a
    // hang.
    return Eventually([this] { return let_go_.load(); }) ? 7 : -1;
  }
  void OnFinished(int32_t result) override {
    reported_on = std::this_thread::get_id();
    // Takes no lock, so the reports of one test must not come from two threads at once.
    reports_.push_back(name().c_str() + ("=" + std::to_string(result)));
  }

  Reports& reports_;
  std::atomic<bool> let_go_ = false;
};

class JobQueue : public testing::Test {
 protected:
  SharedPtr<GatedJob> Submit(OylJobQueue& queue, const char* name) {
    auto job = MakeShared<GatedJob>(name, reports_);
    EXPECT_EQ(queue.Enqueue(job), 0);
    return job;
  }

  static OylJobQueueOptions Workers(uint32_t count) {
    OylJobQueueOptions options = OylJobQueue::DefaultOptions();
    options.worker_count = count;
    return options;
  }

  // Destroyed in reverse order, so the runtime ends while faults_ still exists. Queues and jobs
  // are locals of the test bodies and are gone before either.
  test::Faults faults_;
  test::ScopedRuntime runtime_;
  Reports reports_;
};

TEST_F(JobQueue, ThePassThatReportsAJobStartsTheNext) {
  OylJobQueue queue("test");
  const auto first = Submit(queue, "first");
  const auto second = Submit(queue, "second");
  queue.Dispatch();
  EXPECT_EQ(first->state(), JobState::kRunning);
  EXPECT_EQ(second->state(), JobState::kQueued);

  ASSERT_TRUE(first->Finish());
  // The job is done by now, but its report waits for a Dispatch.
  EXPECT_THAT(reports_, IsEmpty());
  queue.Dispatch();
  EXPECT_THAT(reports_, ElementsAre("first=7"));
  EXPECT_EQ(second->state(), JobState::kRunning);
  EXPECT_NE(first->ran_on, std::this_thread::get_id());
  EXPECT_EQ(first->reported_on, std::this_thread::get_id());
  EXPECT_EQ(queue.Enqueue(first), ErrorCode(0x80AF0901));

  ASSERT_TRUE(second->Finish());
  queue.Dispatch();
  EXPECT_EQ(queue.PendingCount(), 0);
}

TEST_F(JobQueue, ACancelledJobIsReportedWithoutRunningOnceAWorkerIsIdle) {
  OylJobQueue queue("test");
  const auto running = Submit(queue, "running");
  const auto waiting = Submit(queue, "waiting");
  queue.Dispatch();
  queue.CancelAll();
  queue.Dispatch();
  EXPECT_THAT(reports_, IsEmpty());
  EXPECT_TRUE(running->IsCancelRequested());

  ASSERT_TRUE(running->Finish());
  queue.Dispatch();
  // The running job ignores the request and ends with its own 7. The waiting one is given 0
  // without a call of Run.
  EXPECT_THAT(reports_, ElementsAre("running=7", "waiting=0"));
  EXPECT_EQ(waiting->state(), JobState::kDone);
  EXPECT_EQ(waiting->ran_on, std::thread::id());
}

TEST_F(JobQueue, AJobOvertakesOneThatStillRunsOnAnotherWorker) {
  OylJobQueue queue("test", Workers(2));
  const auto slow = Submit(queue, "slow");
  const auto quick = Submit(queue, "quick");
  queue.Dispatch();
  // Lets the later job go first and dispatches after each, so the reports follow the order of
  // finishing, not of submission.
  for (const auto& job : {quick, slow}) {
    ASSERT_TRUE(job->Finish());
    queue.Dispatch();
  }
  EXPECT_THAT(reports_, ElementsAre("quick=7", "slow=7"));
}

TEST_F(JobQueue, AQueueIsDestroyedOnlyAfterThePumpHasReportedItsJobs) {
  // Declared before the queues, so it still dispatches while their destructors wait for the
  // reports.
  std::jthread pump([](std::stop_token stop) {
    while (!stop.stop_requested()) {
      Thread::Sleep(1);
      OylJobQueue::DispatchAll();
    }
  });
  {
    OylJobQueue one("one"), other("other");
    for (int i = 0; i < 20; ++i) Submit(i % 2 == 0 ? one : other, "job")->LetGo();
  }
  // Reading without a lock works although the pump still runs: both queues are gone, so nothing
  // more is pushed.
  EXPECT_EQ(reports_, Reports(20, "job=7"));
}

TEST_F(JobQueue, AQueueMakesDoWithTheWorkersThatItGets) {
  for (const Call call : {Call::kCreateThread, Call::kStartThread, Call::kCreateSemaphore}) {
    // The first worker gets all it needs and the second meets the failure, so 1 of the 3 requested
    // is left.
    faults_.FailNth({call}, 2);
    EXPECT_EQ(OylJobQueue("test", Workers(3)).WorkerCount(), 1);
  }
  const auto job = MakeShared<GatedJob>("job", reports_);
  EXPECT_EQ(OylJobQueue("test", Workers(0)).Enqueue(job), ErrorCode(0x80AF0902));

  OylJobQueue queue("test");
  faults_.FailNth({Call::kHeapAlloc}, 1);
  EXPECT_EQ(queue.Enqueue(job), kErrNoMemory);
  // Neither refusal, for want of workers or of memory, has moved the job out of kIdle.
  EXPECT_EQ(job->state(), JobState::kIdle);
}

}  // namespace
}  // namespace orv::oyl
