// What the store holds for the whole process between orvMsgsInitialize() and orvMsgsFinalize().
// Releasing what is not held does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "mail_manager/codes.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

inline constexpr std::string_view kCacheFolder = "ur0:mail/cache";

// SQLite.
[[nodiscard]] bool initializeResource();
void finalizeResource();

// The named mutex of the print hooks, which is opened if it exists already. Answers its id or the
// platform's error.
int32_t createErrorPrintMutex();
void ReleaseErrorPrintMutex();

[[nodiscard]] bool MountAppData();
void UnmountAppData();
// Empty while nothing is mounted.
std::string_view AppDataPath();

// Empty for an unknown kind, and when there is no memory.
oyl::OylString getDbPath(MsgsFunction function);

}  // namespace orv::mail_manager
