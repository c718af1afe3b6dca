#pragma once

#include <cstdint>

namespace orv::mail_client {

// The item of a group listing: one conversation among the network messages. An empty text is null.
struct MailGroupEntry {
  const char* groupId = nullptr;
  const char* memberList = nullptr;
  const char* lastUpdate = nullptr;
  const char* groupName = nullptr;  // In the client encoding; the other texts are UTF-8.
  const char* groupType = nullptr;
  const char* avatarUrl = nullptr;
  uint32_t messageCount = 0;
  uint32_t unseenCount = 0;
};

}  // namespace orv::mail_client
