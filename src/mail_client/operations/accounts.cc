#include "mail_client/operations/accounts.h"

#include <algorithm>
#include <array>
#include <span>

#include "mail_client/text/conversion.h"
#include "mail_client/wire/account_bodies.h"
#include "oyl/memory/unique_ptr.h"

namespace orv::mail_client {
namespace {

using wire::AccountRecord;
using DisplayText = wire::ShortText AccountRecord::*;
using SlotsInUse = decltype(wire::ListAccountsAnswer::in_use);

constexpr DisplayText kDisplayTexts[] = {
    &AccountRecord::display_text1, &AccountRecord::display_text2, &AccountRecord::display_text3,
    &AccountRecord::display_text4, &AccountRecord::display_text5};
// Those that a query of the settings brings.
constexpr DisplayText kQueriedDisplayTexts[] = {&AccountRecord::display_text4,
                                                &AccountRecord::display_text5};

bool HasWholeTexts(const wire::ServerSettings& server) {
  return server.host.IsTerminated() && server.user.IsTerminated() && server.password.IsTerminated();
}

bool HasWholeTexts(const AccountRecord& record, Encoding encoding) {
  return HasWholeTexts(record.incoming) && HasWholeTexts(record.outgoing) &&
         std::all_of(std::begin(kDisplayTexts), std::end(kDisplayTexts),
                     [&](DisplayText text) { return EndsInside(record.*text, encoding); });
}

// Converts the texts in place; kErrFailed for one that outgrows its field.
int32_t ConvertTexts(ClientState& client, AccountRecord& record, std::span<const DisplayText> texts,
                     Encoding from, Encoding to) {
  if (from == to) return kOk;
  client.ResetArena();
  for (const DisplayText text : texts) {
    wire::ShortText& field = record.*text;
    const char* converted = nullptr;
    const int32_t size = ConvertStringEncoding(client.arena, converted, to, field.c_str(), from);
    if (size < 0) return size;
    if (static_cast<size_t>(size) > sizeof(field)) return kErrFailed;
    field.AssignCut(BytesOf(converted, to));
  }
  return kOk;
}

int32_t ListSlots(ClientState& client, SlotsInUse& in_use) {
  Received<wire::ListAccountsAnswer> answer;
  if (client.link.Send(wire::ListAccountsRequest{}, answer) != kOk) return kErrFailed;
  in_use = answer.body.in_use;
  return answer.Has(answer.body.in_use) ? kOk : kErrFailed;
}

void MakeEmptySlot(int32_t slot, AccountRecord& record) {
  record = {};
  record.slot = slot;
  record.state = wire::kAccountStateEmpty;
}

int32_t CheckNewRecord(const ClientState& client, const AccountRecord* record) {
  if (record == nullptr || !HasWholeTexts(*record, client.encoding)) return kErrBadArgument;
  return client.IsEmpty(record->display_text1.c_str()) ? kErrFailed : kOk;
}

int32_t WriteAccountRecord(ClientState& client, const AccountRecord& record) {
  const auto request = oyl::MakeUnique<wire::WriteAccountRequest>();
  if (!request) return kErrFailed;
  request->record = record;
  const int32_t result =
      ConvertTexts(client, request->record, kDisplayTexts, client.encoding, Encoding::kUtf8);
  if (result != kOk) return result;
  if (client.link.Send(*request) != kOk) return kErrFailed;
  client.account_cache[record.slot] = request->record;
  return kOk;
}

int32_t QuerySettings(ResidentLink& link, uint32_t word, const AccountRecord& record,
                      Received<wire::AccountSettingsAnswer>& answer) {
  const wire::QueryAccountSettingsRequest request = {
      .sequence = link.NextSequence(),
      .word = word,
      .incoming_user = record.incoming.user,
      .incoming_password = record.incoming.password,
      .type = record.type,
      .incoming_host = record.incoming.host,
      .outgoing_user = record.outgoing.user,
      .outgoing_password = record.outgoing.password,
      .outgoing_host = record.outgoing.host,
      .option = record.options != decltype(record.options){}};
  if (const int32_t error = link.Send(request, answer)) return error;
  return answer.HasTextToCut(answer.body.display_text5) ? kOk : kErrFailed;
}

void TakeSettings(const wire::AccountSettingsAnswer& settings, AccountRecord& record) {
  record.type = settings.type;
  record.incoming.host.AssignCut(settings.incoming_host.view());
  record.incoming.port = settings.incoming_port;
  record.incoming.security = settings.incoming_security;
  record.incoming.authentication = settings.incoming_authentication;
  record.outgoing.host.AssignCut(settings.outgoing_host.view());
  record.outgoing.user.AssignCut(settings.outgoing_user.view());
  record.outgoing.password.AssignCut(settings.outgoing_password.view());
  record.outgoing.port = settings.outgoing_port;
  record.outgoing.security = settings.outgoing_security;
  record.outgoing.authentication = settings.outgoing_authentication;
  record.display_text4.AssignCut(settings.display_text4.view());
  record.display_text5.AssignCut(settings.display_text5.view());
}

}  // namespace

wire::ServerLogin LoginOf(const wire::ServerSettings& server) {
  return {server.port, server.security, server.authentication,
          server.host, server.user,     server.password};
}

int32_t ReadAccount(ClientState& client, int32_t slot, AccountRecord& record) {
  if (!IsAccountSlot(slot)) return kErrBadAccount;
  AccountRecord& cached = client.account_cache[slot];
  if (cached.display_text1.empty()) {
    SlotsInUse in_use;
    if (const int32_t error = ListSlots(client, in_use)) return error;
    if (in_use[slot] == 0) {
      MakeEmptySlot(slot, record);
      return kOk;
    }
    Received<wire::ReadAccountAnswer> answer;
    if (client.link.Send(wire::ReadAccountRequest{static_cast<uint32_t>(slot)}, answer) != kOk ||
        !answer.Has(answer.body.record) || !HasWholeTexts(answer.body.record, Encoding::kUtf8)) {
      return kErrFailed;
    }
    cached = answer.body.record;
  }
  record = cached;
  return kOk;
}

int32_t ExecGetAccountInfo(ClientState& client, int32_t slot, AccountRecord* record) {
  if (!IsAccountSlot(slot)) return kErrBadAccount;
  if (record == nullptr) return kErrBadArgument;
  if (const int32_t error = ReadAccount(client, slot, *record)) return error;
  return ConvertTexts(client, *record, kDisplayTexts, Encoding::kUtf8, client.encoding);
}

int32_t ExecGetAccountCount(ClientState& client) {
  SlotsInUse in_use;
  if (const int32_t error = ListSlots(client, in_use)) return error;
  return wire::kAccountSlots - static_cast<int32_t>(std::count(in_use.begin(), in_use.end(), 0));
}

int32_t ExecAddAccount(ClientState& client, AccountRecord* record) {
  if (const int32_t error = CheckNewRecord(client, record)) return error;
  SlotsInUse in_use;
  if (const int32_t error = ListSlots(client, in_use)) return error;
  const auto free_slot = std::find(in_use.begin(), in_use.end(), 0);
  if (free_slot == in_use.end()) return kErrListFull;
  record->slot = free_slot - in_use.begin();
  return WriteAccountRecord(client, *record);
}

int32_t ExecUpdateAccount(ClientState& client, const AccountRecord* record) {
  if (const int32_t error = CheckNewRecord(client, record)) return error;
  if (!IsAccountSlot(static_cast<int32_t>(record->slot))) return kErrBadAccount;
  return WriteAccountRecord(client, *record);
}

int32_t ExecDeleteAccount(ClientState& client, int32_t slot) {
  if (!IsAccountSlot(slot)) return kErrBadAccount;
  MakeEmptySlot(slot, client.account_cache[slot]);
  return client.link.Send(wire::WriteAccountRequest{client.account_cache[slot]});
}

int32_t ExecSendAccountSlot(ClientState& client, int32_t slot) {
  if (!IsAccountSlot(slot)) return kErrBadAccount;
  SlotsInUse in_use;
  if (const int32_t error = ListSlots(client, in_use)) return error;
  if (in_use[slot] == 0) return kErrBadAccount;
  return OkOrFailed(client.link.Send(wire::SendAccountSlotRequest{static_cast<uint32_t>(slot)}));
}

FinalReply ExecQueryAccountSettings(ClientState& client, uint32_t word, AccountRecord* record) {
  if (record == nullptr || !HasWholeTexts(record->incoming) || !HasWholeTexts(record->outgoing)) {
    return kErrBadArgument;
  }
  Received<wire::AccountSettingsAnswer> answer;
  int32_t result = QuerySettings(client.link, word, *record, answer);
  if (result < 0) answer = {};
  TakeSettings(answer.body, *record);
  if (ConvertTexts(client, *record, kQueriedDisplayTexts, Encoding::kUtf8, client.encoding) !=
      kOk) {
    result = kErrFailed;
  }
  return FinalReply(result).WithData(record, sizeof(*record));
}

}  // namespace orv::mail_client
