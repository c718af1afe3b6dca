#pragma once

#include <cstdint>

namespace orv::mail_client {

// Bits of MailFolderEntry::attributes.
inline constexpr uint32_t kFolderNoInferiors = 0x01;
inline constexpr uint32_t kFolderNoSelect = 0x02;
inline constexpr uint32_t kFolderMarked = 0x04;
inline constexpr uint32_t kFolderUnmarked = 0x08;
inline constexpr uint32_t kFolderHasChildren = 0x10;
inline constexpr uint32_t kFolderHasNoChildren = 0x20;

// The item of a folder listing or a folder's status. Its texts are in the client encoding.
struct MailFolderEntry {
  const char* name = nullptr;
  const char* separator = nullptr;
  uint32_t attributes = 0;
  uint32_t total = 0;
  uint32_t unseen = 0;
};

}  // namespace orv::mail_client
