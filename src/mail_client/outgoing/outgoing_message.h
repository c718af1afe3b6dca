#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "mail_client/mail_message_info.h"
#include "mime/codes.h"

namespace orv::mail_client {

template <typename Item, size_t kCapacity>
class BoundedList {
 public:
  bool full() const { return size_ == kCapacity; }
  // The list must not be full.
  void Add(const Item& item) { items_[size_++] = item; }
  std::span<const Item> items() const { return {items_.data(), size_}; }

 private:
  std::array<Item, kCapacity> items_ = {};
  size_t size_ = 0;
};

struct OutgoingAddress {
  const char* address = nullptr;
  const char16_t* name = nullptr;
};

// A file, or data of the caller's.
struct OutgoingAttachment {
  const char* path = nullptr;
  mime::MimeBlockKind kind = {};  // A file's follows from its path.
  const void* data = nullptr;
  uint32_t size = 0;
  const char16_t* name = nullptr;
};

// The message that is being composed. Its texts lie in the arena, or are the caller's; an empty one
// is null.
struct OutgoingMessage {
  static constexpr size_t kMaxHeaderLines = 15;
  static constexpr size_t kMaxBodies = 2;
  static constexpr size_t kMaxAttachments = 10;
  using Recipients = BoundedList<OutgoingAddress, kMaxAddressesPerList>;

  OutgoingAddress sender;
  OutgoingAddress reply_to;
  Recipients to;
  Recipients cc;
  Recipients bcc;
  const char* subject_line = nullptr;
  BoundedList<const char*, kMaxHeaderLines> header_lines;
  BoundedList<const char16_t*, kMaxBodies> bodies;
  BoundedList<OutgoingAttachment, kMaxAttachments> attachments;
  const char* send_charset = nullptr;
};

}  // namespace orv::mail_client
