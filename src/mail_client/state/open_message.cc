#include "mail_client/state/open_message.h"

#include <algorithm>

#include "mail_client/results.h"
#include "mime/parts/content_type.h"
#include "mime/parts/multipart.h"
#include "mime/result.h"
#include "platform/files.h"

namespace orv::mail_client {

int32_t OpenMessage::DeleteFile() {
  if (messagePath_.empty()) return kOk;
  const int32_t status = platform::RemoveFile(messagePath_.c_str());
  if (status != 0 && status != platform::kErrNotFound) return kErrFailed;
  messagePath_.Clear();
  Close();
  return kOk;
}

bool OpenMessage::WritePiece(size_t offset, std::string_view piece) {
  if (offset + piece.size() > wire::kMaxMessageInPieces) return false;
  Close();
  *std::copy(piece.begin(), piece.end(), messageBuffer_.begin() + offset) = '\0';
  return true;
}

void OpenMessage::OpenBuffer(size_t size) {
  mime::MimeData message = mime::MemorySource(messageBuffer_.data(), size);
  message.capacity = messageBuffer_.size();
  Open(message);
}

void OpenMessage::OpenFile(const wire::ShortText& path) {
  messagePath_ = path;
  Open(mime::FileData(messagePath_.c_str()));
}

void OpenMessage::Open(mime::MimeData message) {
  message.kind = mime::kBlockMessage;
  messageRecord_ = message;
  SelectContainer(message);
}

void OpenMessage::SelectContainer(const mime::MimeData& container) {
  containerRecord_ = container;
  partCount_ = kPartsNotCounted;
  attachmentCount_ = kAttachmentsNotCounted;
}

bool OpenMessage::Count() {
  uint32_t parts = 0;
  uint32_t attachments = 0;
  if (mime::mimeGetNumOfParts(&parts, &attachments, &containerRecord_) != mime::kOk) return false;
  mime::MimeContentType type = {};
  const int32_t typed = mime::mimeGetContentTypeOfPart(&type, &containerRecord_);
  if (typed != mime::kOk && typed != mime::kErrNoContentType) return false;
  containerIsMultipart_ = typed == mime::kOk && mime::IsMultipart(type);
  partCount_ = static_cast<int32_t>(parts);
  attachmentCount_ = static_cast<int32_t>(attachments);
  return true;
}

int32_t OpenMessage::CountParts() {
  return partCount_ != kPartsNotCounted || Count() ? partCount_ : kErrFailed;
}

int32_t OpenMessage::RequireParts() {
  partCount_ = CountParts();
  return partCount_;
}

int32_t OpenMessage::CountAttachments() {
  return attachmentCount_ != kAttachmentsNotCounted || Count() ? attachmentCount_ : kErrFailed;
}

int32_t OpenMessage::FindPart(int32_t index, mime::MimeData& part) const {
  part = containerRecord_;
  part.size = 0;
  part.start = 0;
  return mime::mimeGetPart(&part, &containerRecord_, index);
}

int32_t OpenMessage::LocatePart(int32_t index, mime::MimeData& part) const {
  if (containerIsMultipart_) return FindPart(index, part);
  part = containerRecord_;
  return mime::kOk;
}

}  // namespace orv::mail_client
