#include "mail_client/operations/lifecycle.h"

#include "mail_manager/msg_search.h"
#include "oyl/random.h"
#include "platform/clock.h"

namespace orv::mail_client {

FinalReply ExecInitialize(ClientState& client, Replier& replier, ReplyCallback callback,
                          uint32_t process_id, uint32_t connection_mode) {
  replier.SendTo(callback);
  if (callback == nullptr) return kErrBadArgument;
  oyl::SeedRandom(static_cast<uint32_t>(platform::CurrentTick()));
  client.callback = callback;
  client.process_id = process_id;
  if (client.link.MailResidentConnect(connection_mode) != kOk) return kErrFailed;
  if (!mail_manager::orvMsgsInitialize(client.link.client())) return kErrFailed;
  client.account_cache.fill({});
  return client.work_area.Open();
}

int32_t ExecTerminate(ClientState& client) {
  client.session = {};
  mail_manager::orvMsgsFinalize();
  client.link.Disconnect();
  client.work_area.Close();
  client.ResetArena();
  return kOk;
}

int32_t ExecCancel(ClientState& /*client*/) { return kErrFailed; }

int32_t ExecSetCharset(ClientState& client, Encoding encoding) {
  if (encoding < Encoding::kUtf16 || encoding > Encoding::kShiftJis) return kErrBadArgument;
  client.encoding = encoding;
  return kOk;
}

int32_t ExecGetCharset(ClientState& client) { return static_cast<int32_t>(client.encoding); }

}  // namespace orv::mail_client
