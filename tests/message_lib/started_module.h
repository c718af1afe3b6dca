#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdint>

#include "orv/zq_message.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::test {

inline constexpr int32_t kOk = ORV_ZQ_MESSAGE_OK;
inline constexpr int32_t kNotInitialized = ORV_ZQ_MESSAGE_ERROR_NOT_INITIALIZED;
inline constexpr int32_t kInvalidArgument = ORV_ZQ_MESSAGE_ERROR_INVALID_ARGUMENT;
inline constexpr int32_t kTerminated = ORV_ZQ_MESSAGE_ERROR_TERMINATED;
inline constexpr int32_t kRequestFailed = ORV_ZQ_MESSAGE_ERROR_REQUEST_FAILED;
inline constexpr int32_t kServiceError = ORV_ZQ_MESSAGE_ERROR_SERVICE;

// The module, started for a signed-in user and with its delays shortened. When the test ends the
// library is aborted, and must have given all its memory back.
class StartedModule : public testing::Test {
 protected:
  StartedModule() {
    Device().SignIn();
    faults_.ShortenDelays();
    module_start();
    free_at_start_ = HeapFreeBytes();
  }
  ~StartedModule() override { module_stop(); }

  void TearDown() override {
    faults_.Lift();
    orvZqMessageAbort();
    EXPECT_EQ(HeapFreeBytes(), free_at_start_);
  }

  static int32_t Init() { return orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7); }
  static int32_t Count() {
    uint32_t total = 0;
    uint32_t unseen = 0;
    return orvZqMessageGetEntryCount(&total, &unseen);
  }

  Faults faults_;
  size_t free_at_start_;
};

}  // namespace orv::test
