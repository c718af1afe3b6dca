#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "mail_client/outgoing/outgoing_message.h"
#include "mail_client/text/arena.h"
#include "mime/mime_data.h"
#include "oyl/memory/vector.h"

namespace orv::mail_client {

mime::MimeBlockKind AttachmentKindByExtension(std::string_view path);

// The bodies and attachments of an outgoing message, as the MIME library builds from them.
class MessageParts {
 public:
  // The names of files that have none go into the arena. A ".txt" file becomes a text part: it is
  // UCS-2 if it has a byte-order mark of UTF-16 or a zero byte, and otherwise has to be UTF-8.
  [[nodiscard]] int32_t Collect(Arena& arena, const OutgoingMessage& message);

  // Valid while this object and the message's texts live.
  std::span<mime::MimeData> records() { return {records_.data(), count_}; }

 private:
  static constexpr size_t kMaxParts =
      OutgoingMessage::kMaxBodies + OutgoingMessage::kMaxAttachments;

  int32_t AddFile(Arena& arena, const OutgoingAttachment& attachment);
  void Add(mime::MimeData record, mime::MimeBlockKind kind, const char16_t* name);

  std::array<mime::MimeData, kMaxParts> records_;
  std::array<oyl::Vector<char>, kMaxParts> converted_files_;  // By record.
  size_t count_ = 0;
};

}  // namespace orv::mail_client
