#pragma once

#include <cstdint>

namespace orv::message_lib {

// How a job ended.
enum class JobOutcome : int32_t {
  kCacheOnly = 1,  // A success, in a session without a connection to the server.
  kSuccess = 0,
  kRequestFailed = -1,    // A request could not be issued, or memory ran out.
  kReplyError = -2,       // The mail client answered with an error.
  kCancelled = -3,        // The job went through its cancel step.
  kCancelRequested = -4,  // The job was cancelled before it had any other outcome.
};

}  // namespace orv::message_lib
