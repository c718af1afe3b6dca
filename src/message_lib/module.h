#pragma once

#include <cstdint>

#include "message_lib/library.h"
#include "message_lib/pump.h"
#include "orv/zq_message.h"
#include "oyl/memory/unique_ptr.h"
#include "oyl/threads/mutex.h"

namespace orv::message_lib {

// What lasts from module_start() to module_stop(): the library's life cycle, and the gate through
// which callers enter it. The library is deleted only when the last of them has left. Any thread
// may call; results are those of the exports. The lock order is in library.h.
class Module {
 public:
  // The mode has been checked. The first form keeps the options of the last Init that was accepted.
  int32_t Init(uint32_t mode);
  int32_t Init(const OrvZqMessageInitParam& param);
  int32_t Term();
  int32_t Abort();

  // Answers `submit(library)`, or the first reason against it: the library was aborted, the
  // arguments are not valid, or there is no library.
  template <typename Submit>
  int32_t Call(bool arguments_valid, Submit submit) {
    if (const int32_t refusal = Enter(arguments_valid); refusal != 0) return refusal;
    return Leave(submit(*library_));
  }

 private:
  int32_t Enter(bool arguments_valid);
  // Passes `result` on.
  int32_t Leave(int32_t result);

  // The caller of these holds the mutex.
  int32_t Refusal(bool arguments_valid) const;
  int32_t StartUp();
  void StartLookup();
  int32_t Close();
  void ShutDown();

  oyl::Mutex mutex_{"OrvZqMessageModuleMutex"};
  oyl::Cond changed_{"OrvZqMessageModuleCond", mutex_};
  OrvZqMessageInitParam initParam_ = {};
  oyl::UniquePtr<MavMessageLib> library_;
  Pump pump_;
  uint32_t callers_ = 0;  // Inside the library.
  bool closing_ = false;  // A Term or an Abort is under way, and no caller may enter.
  bool terminated_ = false;
  bool lookupStarted_ = false;
};

}  // namespace orv::message_lib
