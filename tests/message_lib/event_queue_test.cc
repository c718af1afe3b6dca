/*
 * Checks how events pass from a poster to the code that serves them, at three levels: a bare
 * BoundedQueue, a job run on the test's own thread, and a message thread. ScriptedJob and
 * NotingThread write down what reaches their handlers, so order, loss and shutdown can be read
 * from a vector afterwards. Failed heap allocations come from the fixture's faults_.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <future>
#include <vector>

#include "message_lib/error.h"
#include "message_lib/events/bounded_queue.h"
#include "message_lib/events/message_thread.h"
#include "message_lib/jobs/message_job.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::message_lib {
namespace {

using test::Call;
using testing::ElementsAre;
using Code = MavMessageJobEvent;

// Marks a lost event in `served`. It is negative so that it cannot be taken for a posted number.
constexpr int32_t kLost = -100;

JobEvent Numbered(int32_t number, Code code = Code::kEnd) { return JobEvent(code, number); }

class EventQueue : public testing::Test {
 protected:
  test::Faults faults_;
  test::ScopedRuntime runtime_;
};

TEST_F(EventQueue, APutOnAFullLaneWaitsForATakeADiscardOrTheClose) {
  BoundedQueue queue("queue", 2);
  BoundedQueue::Item taken;
  const struct {
    std::function<void()> release;
    int32_t result;
  } cases[] = {
      {[&] { EXPECT_TRUE(queue.TryTake(taken, Lane::kNormal)); }, 0},
      {[&] { queue.Discard(Lane::kNormal); }, 0},
      {[&] { queue.Close(); }, kErrQueueClosed},
  };
  for (const auto& c : cases) {
    // The queue is reopened for each case. The take that must fail shows that events left over at
    // the last Close() are gone.
    ASSERT_TRUE(queue.Open());
    EXPECT_FALSE(queue.TryTake(taken, Lane::kNormal));
    // The urgent event still gets in after two normal ones, so the limit of 2 holds for each lane
    // and not for the whole queue.
    for (const Lane lane : {Lane::kNormal, Lane::kNormal, Lane::kUrgent}) {
      ASSERT_TRUE(queue.Put(Numbered(1), lane).ok());
    }
    auto put =
        std::async(std::launch::async, [&] { return queue.Put(Numbered(3), Lane::kNormal); });
    EXPECT_EQ(put.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    c.release();
    EXPECT_EQ(put.get().Get(), c.result);
    queue.Close();
    // Events were still queued at the close, yet a wait reports the close and not the events.
    EXPECT_EQ(queue.WaitNotEmpty(), kErrQueueClosed);
  }
}

// Posts its events when it starts, and notes the ones that it serves.
struct ScriptedJob : MavMessageJob {
  ScriptedJob() : MavMessageJob("job") {}
  void OnStart() override { post(); }
  void OnEvent(const JobEvent& event) override { served.push_back(event.GetParam1()); }
  void OnEventLost() override { served.push_back(kLost); }

  std::function<void()> post;
  std::vector<int32_t> served;
};

TEST_F(EventQueue, AJobServesOneEventOfEachLanePerPassUntilQuit) {
  ScriptedJob job;
  job.post = [&] {
    for (const int32_t number : {1, 2, 3}) job.PostEvent(Numbered(number));
    job.PostUrgentEvent(Numbered(10));
    job.PostUrgentEvent(Numbered(20, Code::kQuit));
  };
  EXPECT_EQ(job.PostEvent(Numbered(0)).Get(), kErrQueueClosed);
  EXPECT_EQ(job.Run(), 0);
  // The first pass serves 10 and 1, the second 20 and 2. As 20 is the Quit, the job ends after
  // that pass and 3 is never served.
  EXPECT_THAT(job.served, ElementsAre(10, 1, 20, 2));
  EXPECT_EQ(job.PostEvent(Numbered(0)).Get(), kErrQueueClosed);
}

TEST_F(EventQueue, AnEventWithoutMemoryIsMissedInItsTurn) {
  ScriptedJob job;
  job.post = [&] {
    job.PostEvent(Numbered(1));
    // The next allocation is the one that event 2 needs. Its loss keeps its place in the lane, so
    // OnEventLost() comes between 1 and 3.
    faults_.FailNth({Call::kHeapAlloc}, 1);
    EXPECT_EQ(job.PostEvent(Numbered(2)).Get(), oyl::kErrNoMemory);
    job.PostEvent(Numbered(3, Code::kQuit));
  };
  job.Run();
  EXPECT_THAT(job.served, ElementsAre(1, kLost, 3));
}

struct NotingThread : MavMessageThread {
  NotingThread() : MavMessageThread("thread") {}
  void OnEvent(const JobEvent& event) override { served.push_back(event.GetCode()); }

  std::vector<Code> served;
};

TEST_F(EventQueue, AThreadServesWhatWasPostedBeforeItStops) {
  NotingThread thread;
  ASSERT_TRUE(thread.Start(0).ok());
  thread.PostEvent(JobEvent(Code::kEnd));
  EXPECT_TRUE(thread.Stop().ok());
  // The test posted only kEnd; Start() and Stop() add the events around it. Reading `served`
  // without a lock relies on Stop() having waited for the thread.
  EXPECT_THAT(thread.served, ElementsAre(Code::kStart, Code::kEnd, Code::kQuit));
  EXPECT_EQ(thread.PostEvent(JobEvent(Code::kEnd)).Get(), kErrQueueClosed);
}

TEST_F(EventQueue, AThreadWithoutMemoryForItsQueueStartsNothing) {
  NotingThread thread;
  faults_.Watch(Call::kStartThread);
  faults_.FailNth({Call::kHeapAlloc}, 1);
  // Start() answers ok even without a queue. The failure shows only in that no thread is started
  // and later posts find the queue closed.
  EXPECT_TRUE(thread.Start(0).ok());
  EXPECT_TRUE(faults_.Fired());
  EXPECT_THAT(faults_.Seen(Call::kStartThread), testing::IsEmpty());
  EXPECT_EQ(thread.PostEvent(JobEvent(Code::kEnd)).Get(), kErrQueueClosed);
  thread.Stop();
  EXPECT_THAT(thread.served, testing::IsEmpty());
}

}  // namespace
}  // namespace orv::message_lib
