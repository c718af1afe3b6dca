#include "message_lib/states/state_machine.h"

#include <cstdio>
#include <iterator>

namespace orv::message_lib {
namespace {

constexpr const char* kStateNames[] = {
    "Idle",
    "Initialize",
    "SetParameterCharset",
    "Terminate",
    "StartSession",
    "SyncFolders",
    "SelectFolder",
    "GetNewMessages",
    "SyncMessages",
    "GetMessagesInfoCount",
    "GetMessagesInfo",
    "GetMessage",
    "GetText",
    "GetAttachedData",
    "MailSetFlag",
    "StopSession",
    "CancelRequest",
    "End",
};
static_assert(std::size(kStateNames) == kStateCount);

// "Get_Data" and "SetFlag" are each one event with two arguments.
constexpr const char* kEventNames[] = {
    "Account_Busy",
    "Cancel",
    "Connection_CacheOnly",
    "Connection_Server",
    "End",
    "Event_Lost",
    "Get_Data",
    "Get_Data",
    "Jid_Mismatch",
    "Reply_Ng",
    "Reply_Ok",
    "Request_Ng",
    "SetFlag",
    "SetFlag",
    "Start",
    "Stop",
};
static_assert(std::size(kEventNames) == kEventCount);

}  // namespace

StateMachine::StateMachine(const char* name, std::span<const State> states,
                           std::span<const Transition> transitions) {
  for (uint32_t id = 0; id < states.size(); ++id) {
    const auto index = static_cast<size_t>(states[id]);
    StateMachineState& state = states_[index];
    std::snprintf(state.name.bytes, sizeof(state.name), "%s::%s", name, kStateNames[index]);
    state.id = id;
  }
  Add(transitions);
}

void StateMachine::Add(std::span<const Transition> transitions) {
  for (const Transition& transition : transitions) {
    transitions_[static_cast<size_t>(transition.from)][static_cast<size_t>(transition.event)] =
        transition;
  }
}

bool StateMachineContext::Dispatch(Event event) {
  const std::optional<Transition>& transition = machine_.Find(current_, event);
  if (!transition) return false;
  eventName_ = kEventNames[static_cast<size_t>(event)];
  if (transition->outcome) {
    previous_ = &current();
    actions_.SetResult(*transition->outcome);
  }
  current_ = transition->to;
  actions_.Enter(current_);
  eventName_ = nullptr;
  return true;
}

}  // namespace orv::message_lib
