// The engine behind every job: a table of transitions that all jobs of a class share, and a context
// that holds one job's place in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "message_lib/states/job_outcome.h"
#include "oyl/text/fixed_text.h"

namespace orv::message_lib {

// The states of all machines. Entering one makes the job take the step of the same name.
enum class State : uint8_t {
  kIdle,
  kInitialize,
  kSetParameterCharset,
  kTerminate,
  kStartSession,
  kSyncFolders,
  kSelectFolder,
  kGetNewMessages,
  kSyncMessages,
  kGetMessagesInfoCount,
  kGetMessagesInfo,
  kGetMessage,
  kGetText,
  kGetAttachedData,
  kMailSetFlag,
  kStopSession,
  kCancelRequest,
  kEnd,
};
inline constexpr size_t kStateCount = static_cast<size_t>(State::kEnd) + 1;

enum class Event : uint8_t {
  kAccountBusy,
  kCancel,
  kConnectionCacheOnly,
  kConnectionServer,
  kEnd,
  kEventLost,  // An event or a row got no memory.
  kGetText,    // The message is open; which data is wanted?
  kGetAttachedData,
  kJidMismatch,  // The session that was opened is not known to be the user's.
  kReplyNg,
  kReplyOk,
  kRequestNg,
  kSetFlag,  // The text was delivered; must the message be marked?
  kKeepFlag,
  kStart,
  kStop,
};
inline constexpr size_t kEventCount = static_cast<size_t>(Event::kStop) + 1;

struct Transition {
  State from;
  Event event;
  State to;
  // Replaces the job's outcome before `to` is entered.
  std::optional<JobOutcome> outcome = std::nullopt;
};

// A state as one machine knows it.
struct StateMachineState {
  oyl::FixedText<64> name = {};  // "MavMessageJobInitSm::Idle"
  uint32_t id = 0;
};

// Built by a static initialiser and only read afterwards.
class StateMachine {
 public:
  // `states` are in the order of their ids.
  StateMachine(const char* name, std::span<const State> states,
               std::span<const Transition> transitions);

  // A transition replaces an earlier one for the same state and event.
  void Add(std::span<const Transition> transitions);

  // Empty when the state ignores the event.
  const std::optional<Transition>& Find(State from, Event event) const {
    return transitions_[static_cast<size_t>(from)][static_cast<size_t>(event)];
  }
  const StateMachineState& Describe(State state) const {
    return states_[static_cast<size_t>(state)];
  }

 private:
  std::array<StateMachineState, kStateCount> states_;
  std::array<std::array<std::optional<Transition>, kEventCount>, kStateCount> transitions_;
};

// What a machine asks of its job, which is its own action object (MavMessageJob<Op>Actions). A
// state has an Entry step, Enter(), and no Exit step.
class StateActions {
 public:
  // Takes the state's step. It may post events, but must not dispatch one.
  virtual void Enter(State state) = 0;
  virtual void SetResult(JobOutcome outcome) = 0;

 protected:
  ~StateActions() = default;
};

// Starts in State::kIdle. For one thread.
class StateMachineContext {
 public:
  // Both must outlive the context.
  StateMachineContext(const StateMachine& machine, StateActions& actions)
      : machine_(machine), actions_(actions) {}

  // False, changing nothing, when the current state ignores the event.
  bool Dispatch(Event event);

  const StateMachineState& current() const { return machine_.Describe(current_); }
  // Whether the machine is in State::kEnd, which it never leaves.
  bool HasEnded() const { return current_ == State::kEnd; }
  // The state that the last transition with an outcome left. Null before there was one.
  const StateMachineState* previous() const { return previous_; }
  // The name of the event that is being dispatched. Null between dispatches.
  const char* eventName() const { return eventName_; }

 private:
  const StateMachine& machine_;
  StateActions& actions_;
  State current_ = State::kIdle;
  const StateMachineState* previous_ = nullptr;
  const char* eventName_ = nullptr;
};

}  // namespace orv::message_lib
