#include "mail_client/state/client_state.h"

#include <algorithm>

#include "mail_client/text/conversion.h"
#include "mail_client/wire/session_bodies.h"
#include "platform/kernel.h"

namespace orv::mail_client {
namespace {

int32_t Convert(Arena& arena, const char* text, Encoding from, Encoding to, const char*& out) {
  out = nullptr;
  return std::min(ConvertStringEncoding(arena, out, to, text, from), kOk);
}

}  // namespace

void ClientState::ResetArena() {
  arena.Reset();
  outgoing.reset();
  built_message.reset();
}

bool ClientState::IsEmpty(const char* text) const { return BytesOf(text, encoding).empty(); }

int32_t ClientState::ToUtf8(const char* text, std::string_view& out) {
  const char* converted = nullptr;
  const int32_t result = Convert(arena, text, encoding, Encoding::kUtf8, converted);
  out = converted == nullptr ? "" : converted;
  return result;
}

int32_t ClientState::ToUtf16(const char* text, const char16_t*& out) {
  const char* converted = nullptr;
  const int32_t result = Convert(arena, text, encoding, Encoding::kUtf16, converted);
  out = reinterpret_cast<const char16_t*>(converted);
  return result;
}

int32_t ClientState::FromUtf8(const char* text, const char*& out) {
  return Convert(arena, text, Encoding::kUtf8, encoding, out);
}

void ClientState::SendKeepAlive() {
  const int32_t result = SendInSession(wire::KeepAliveRequest{});
  if (result < 0) platform::DebugPrint("MailApi: the keep-alive failed (%d)\n", result);
}

}  // namespace orv::mail_client
