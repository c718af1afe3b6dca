#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "mail_client/encoding.h"
#include "mail_client/link/resident_link.h"
#include "mail_client/mail_reply.h"
#include "mail_client/outgoing/outgoing_message.h"
#include "mail_client/results.h"
#include "mail_client/state/open_message.h"
#include "mail_client/state/session.h"
#include "mail_client/state/work_area.h"
#include "mail_client/text/arena.h"
#include "mime/mime_data.h"

namespace orv::mail_client {

// All that the operations share. One thread at a time uses it: "MailApiThread", and after its end
// the thread that stops the client. It outlives the client, and is too large for a stack.
struct ClientState {
  // Ends the life of every text that was given out, and of the outgoing and the built message.
  void ResetArena();

  bool IsSession(uint32_t handle) const { return handle == session.handle; }
  bool IsOpenMessage(uint32_t handle) const {
    return handle == openMessageHandle && open_message.is_open();
  }
  bool IsOutgoingMessage(uint32_t handle) const { return handle == openMessageHandle && outgoing; }

  // Whether a text of the caller's is null or empty.
  bool IsEmpty(const char* text) const;

  // Conversions, into the arena, between the client encoding and those used inside. They answer kOk
  // or a negative code. An empty or null text gives an empty view or a null pointer.
  [[nodiscard]] int32_t ToUtf8(const char* text, std::string_view& out);
  [[nodiscard]] int32_t ToUtf16(const char* text, const char16_t*& out);
  [[nodiscard]] int32_t FromUtf8(const char* text, const char*& out);
  // ToUtf8() into a field; kErrBadArgument when the text does not fit.
  template <size_t N>
  [[nodiscard]] int32_t ToUtf8(const char* text, oyl::FixedText<N>& field) {
    std::string_view utf8;
    if (const int32_t error = ToUtf8(text, utf8)) return error;
    return field.Assign(utf8) ? kOk : kErrBadArgument;
  }

  // Takes the next sequence number.
  wire::SessionHeader NextHeader() { return {link.NextSequence(), session.service_session}; }
  // Gives `request` the next header and sends it, with or without a place for the answer.
  template <typename Request, typename... Answer>
  [[nodiscard]] int32_t SendInSession(Request&& request, Answer&... answer) {
    request.header = NextHeader();
    return link.Send(request, answer...);
  }
  void SendKeepAlive();

  ReplyCallback callback = nullptr;
  uint32_t process_id = 0;
  Encoding encoding = Encoding::kUtf16;
  Arena arena;
  ResidentLink link;
  WorkArea work_area;
  Session session;
  // In UTF-8. A slot is cached when its first display text is not empty.
  std::array<wire::AccountRecord, wire::kAccountSlots> account_cache = {};

  // The handle of the newest message, whether it was opened or is being composed.
  uint32_t openMessageHandle = 0;
  OpenMessage open_message;
  std::optional<OutgoingMessage> outgoing;
  // What the last send built: in the arena, or in the file `built_path`.
  std::optional<mime::MimeData> built_message;
  wire::ShortText built_path = {};
};

}  // namespace orv::mail_client
