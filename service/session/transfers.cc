#include "service/session/transfers.h"

#include <utility>

#include "service/storage/directory.h"
#include "service/storage/shared_folder.h"

namespace orv::service {

bool Handover::IsContinuedBy(const wire::FetchMessageRequest& request) const {
  return !rest_.empty() && request.header.sequence == sequence_ && request.uid.view() == uid_;
}

void Handover::Start(const wire::FetchMessageRequest& request, std::string message) {
  sequence_ = request.header.sequence;
  uid_ = request.uid.view();
  rest_ = std::move(message);
}

wire::FetchMessageAnswer Handover::NextPiece() {
  wire::FetchMessageAnswer answer{};
  answer.text.AssignCut(rest_);
  answer.length = std::min(rest_.size(), answer.text.kMaxLength);
  rest_.erase(0, answer.length);
  answer.more = rest_.empty() ? 0 : 1;
  return answer;
}

wire::FetchMessageAnswer Handover::AsFile(const std::string& path, std::string_view message) {
  if (path != file_) RemoveFile();
  WriteSharedFile(path, message);
  file_ = path;
  rest_ = path;
  wire::FetchMessageAnswer answer = NextPiece();
  answer.is_file = 1;
  return answer;
}

void Handover::RemoveFile() {
  if (!file_.empty()) RemoveSharedFile(std::exchange(file_, {}));
}

std::optional<std::string> Upload::Take(const Piece& piece) {
  std::string received = std::exchange(received_, {});
  if (std::exchange(sequence_, piece.sequence) != piece.sequence) received.clear();
  if (piece.is_file) return ReadSharedFile(piece.text);

  received.append(piece.text);
  if (piece.total > kMaxMessageSize) throw Failure("the message is too large");
  if (piece.more ? received.size() >= piece.total : received.size() != piece.total) {
    throw Failure("the pieces of a message do not add up to its size");
  }
  if (!piece.more) return received;
  received_ = std::move(received);
  return std::nullopt;
}

}  // namespace orv::service
