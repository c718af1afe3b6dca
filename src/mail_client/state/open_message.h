#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mail_client/wire/message_bodies.h"
#include "mime/mime_data.h"

namespace orv::mail_client {

// The message that is open for reading, in a buffer or in a file that the service handed over, and
// the container (the message, or a multipart inside it) whose parts are addressed.
class OpenMessage {
 public:
  bool is_open() const { return messageRecord_.location != mime::MIME_DATA_NONE; }
  // A file stays until DeleteFile().
  void Close() { messageRecord_ = {}; }
  // Deletes the file of the last message that had one, if it is still there, and closes that
  // message. A failure changes nothing.
  [[nodiscard]] int32_t DeleteFile();

  // Closes the message and puts `piece` at `offset` of the buffer. False when it does not fit.
  [[nodiscard]] bool WritePiece(size_t offset, std::string_view piece);
  // What was written; NUL-terminated.
  const char* buffer() const { return messageBuffer_.data(); }
  void OpenBuffer(size_t size);
  void OpenFile(const wire::ShortText& path);

  const mime::MimeData& message() const { return messageRecord_; }
  const mime::MimeData& container() const { return containerRecord_; }
  void SelectContainer(const mime::MimeData& container);

  // These count once for each container, and answer the count or kErrFailed.
  int32_t CountParts();
  // After a failure of this one, the container's parts are not counted again.
  int32_t RequireParts();
  int32_t CountAttachments();

  // Describes a part of the container in place, without counting. Answers a code of the MIME
  // library.
  [[nodiscard]] int32_t FindPart(int32_t index, mime::MimeData& part) const;
  // The same for counted parts. A container that is no multipart is its own only part.
  [[nodiscard]] int32_t LocatePart(int32_t index, mime::MimeData& part) const;

 private:
  static constexpr int32_t kPartsNotCounted = 0;
  static constexpr int32_t kAttachmentsNotCounted = -1;

  void Open(mime::MimeData message);
  bool Count();

  mime::MimeData messageRecord_;
  mime::MimeData containerRecord_;
  bool containerIsMultipart_ = false;  // Known once the parts are counted.
  int32_t partCount_ = kPartsNotCounted;
  int32_t attachmentCount_ = kAttachmentsNotCounted;
  std::array<char, wire::kMaxMessageInPieces + 1> messageBuffer_ = {};
  wire::ShortText messagePath_ = {};  // Empty when there is no file to delete.
};

}  // namespace orv::mail_client
