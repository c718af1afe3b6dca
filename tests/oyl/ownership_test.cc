/*
 * Checks when the oyl pointers and containers destroy what they hold, and what they leave behind
 * when memory runs out. A listener writes to a shared log on each event and at its end, so one
 * string shows both the order of calls and the number of destructions. The fixture supplies the
 * log, the runtime with its heap, and the means to make a chosen allocation fail.
 */
#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

#include "oyl/events/listener_list.h"
#include "oyl/memory/heap_allocator.h"
#include "oyl/memory/shared_ptr.h"
#include "oyl/memory/vector.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

using test::Call;

// Notes each event with its letter, and its own end with a full stop.
struct Listener : EventBase, EventListener {
  Listener(char letter, std::string& log) : letter(letter), log(log) {}
  ~Listener() override { log += '.'; }
  void OnEvent(const EventBase&) override { log += letter; }

  char letter;
  std::string& log;
};

class Ownership : public testing::Test {
 protected:
  test::Faults faults_;
  test::ScopedRuntime runtime_;
  std::string log_;
};

TEST_F(Ownership, AnObjectIsFreedThroughAnyOfItsBases) {
  // EventListener is the second base, so its address can differ from that of the allocated block,
  // yet the block itself has to be freed.
  UniquePtr<EventListener>(MakeUnique<Listener>('a', log_)).reset();
  SharedPtr<EventListener>(MakeShared<Listener>('b', log_)).Reset();
  EXPECT_EQ(log_, "..");
  EXPECT_EQ(GlobalHeap()->FailureReports(), 0);
}

TEST_F(Ownership, TheLastReferenceOnAnyThreadDestroysTheObjectOnce) {
  std::vector<std::jthread> threads;
  SharedPtr<Listener> shared = MakeShared<Listener>('a', log_);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([own = shared] {
      for (int copies = 0; copies < 1000; ++copies) SharedPtr<EventBase> copy = own;
    });
  }
  // No thread can have written yet, because the test still holds a reference of its own.
  EXPECT_EQ(log_, "");
  shared.Reset();
  // Joins the threads. Whichever drops the last reference writes the full stop, and the log is
  // read only after that.
  threads.clear();
  EXPECT_EQ(log_, ".");
}

TEST_F(Ownership, ACloneWithoutMemoryIsEmpty) {
  for (const int allocation : {1, 2}) {
    faults_.FailNth({Call::kHeapAlloc}, allocation);
    EXPECT_FALSE(EventBase().Clone());
  }
  EXPECT_FALSE(EventBase().Clone()->IsValid());
}

TEST_F(Ownership, AVectorThatCannotGrowKeepsItsElements) {
  Vector<UniquePtr<int>> numbers;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(numbers.PushBack(MakeUnique<int>(i)));
  // The first allocation is the new int, the second the larger array of the vector.
  faults_.FailNth({Call::kHeapAlloc}, 2);
  EXPECT_FALSE(numbers.PushBack(MakeUnique<int>(20)));
  // Multiplied by the pointer size, this count wraps round to the bytes of a single pointer, so a
  // plain multiplication would seem to succeed.
  EXPECT_FALSE(numbers.Reserve(SIZE_MAX / sizeof(void*) + 2));

  numbers.EraseIf([](const UniquePtr<int>& number) { return *number % 5 != 0; });
  // EraseIf has left 0, 5, 10 and 15, so index 1 is the 5.
  numbers.Erase(1);
  std::vector<int> left;
  for (const UniquePtr<int>& number : numbers) left.push_back(*number);
  EXPECT_THAT(left, testing::ElementsAre(0, 10, 15));
}

TEST_F(Ownership, ListenersHearInOrderAndOneRemovalTakesEveryEntry) {
  Listener a('a', log_), b('b', log_), c('c', log_);
  ListenerList list("test");
  for (Listener* listener : {&a, &b, &a, &c}) ASSERT_TRUE(list.AddListener(listener));
  list.Notify(EventBase());
  list.RemoveListener(&a);
  list.Notify(EventBase());
  // The first round gives "abac". Removing a takes both its entries, and the second round adds
  // "bc".
  EXPECT_EQ(log_, "abacbc");
}

}  // namespace
}  // namespace orv::oyl
