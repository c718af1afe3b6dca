// A message is larger than a request or an answer, so it travels in pieces that share one sequence
// number, or as a file in the shared folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mail_client/wire/message_bodies.h"
#include "service/wire.h"

namespace orv::service {

// From the service to a client.
class Handover {
 public:
  // Whether the request asks for the next piece of the message under way.
  bool IsContinuedBy(const wire::FetchMessageRequest& request) const;
  void Start(const wire::FetchMessageRequest& request, std::string message);
  wire::FetchMessageAnswer NextPiece();

  // Gives up the message under way, and answers with a file at `path` instead. The file replaces
  // the one that was handed over before.
  wire::FetchMessageAnswer AsFile(const std::string& path, std::string_view message);
  // Removes that file, unless the client has done so.
  void RemoveFile();

 private:
  uint32_t sequence_ = 0;
  std::string uid_;
  std::string rest_;
  std::string file_;
};

// From a client to the service.
class Upload {
 public:
  // Takes a wire::StoreMessageRequest or a wire::SendDataRequest, and answers the message once it
  // is complete. A new sequence number starts afresh. Throws when the lengths do not add up.
  template <typename Request>
  std::optional<std::string> Take(const Request& request) {
    if (request.length > request.text.kMaxLength) throw Failure("a piece exceeds its request");
    return Take({.sequence = request.header.sequence,
                 .more = request.more != 0,
                 .is_file = request.is_file != 0,
                 .total = request.total,
                 .text = {request.text.bytes, request.length}});
  }

 private:
  struct Piece {
    uint32_t sequence;
    bool more;
    bool is_file;
    uint32_t total;
    std::string_view text;
  };

  std::optional<std::string> Take(const Piece& piece);

  uint32_t sequence_ = 0;
  std::string received_;
};

}  // namespace orv::service
