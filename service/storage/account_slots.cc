#include "service/storage/account_slots.h"

#include <algorithm>
#include <cstring>

#include "service/names.h"
#include "service/storage/directory.h"

namespace orv::service {
namespace {

Directory AccountsFolder() { return Directory::DeviceRoot().Make("ur0/mail/accounts"); }

std::string FileName(uint32_t slot) { return "slot" + std::to_string(slot); }

void CheckSlot(uint32_t slot) {
  if (slot >= wire::kAccountSlots) throw Failure("there is no slot " + std::to_string(slot));
}

std::string JoinedName(uint32_t type, const wire::ShortText& user, const wire::ShortText& host) {
  return std::string(user.view())
      .append("@")
      .append(host.view())
      .append(type == wire::kAccountTypePop ? wire::kPopAccountSuffix : "");
}

}  // namespace

AccountSlots::AccountSlots() {
  const Directory folder = AccountsFolder();
  for (uint32_t slot = 0; slot < records_.size(); ++slot) {
    const std::string name = FileName(slot);
    if (!folder.Has(name)) continue;
    const std::string bytes = folder.Read(name);
    if (bytes.size() == sizeof(wire::AccountRecord)) {
      std::memcpy(&records_[slot].emplace(), bytes.data(), bytes.size());
    } else {
      Warn(folder.PathOf(name) + ": no account record; ignored");
    }
  }
}

const std::optional<wire::AccountRecord>& AccountSlots::Get(uint32_t slot) const {
  CheckSlot(slot);
  return records_[slot];
}

void AccountSlots::Set(const wire::AccountRecord& record) {
  CheckSlot(record.slot);
  if (record.state == wire::kAccountStateEmpty) {
    AccountsFolder().Remove(FileName(record.slot));
    records_[record.slot].reset();
    return;
  }
  wire::AccountRecord saved = record;
  saved.incoming.password.Clear();
  saved.outgoing.password.Clear();
  AccountsFolder().Write(FileName(record.slot),
                         {reinterpret_cast<const char*>(&saved), sizeof saved}, /*durable=*/true);
  records_[record.slot] = record;
}

bool AccountSlots::Has(const std::string& name) const {
  return std::any_of(records_.begin(), records_.end(), [&](const auto& record) {
    return record && JoinedName(record->type, record->incoming.user, record->incoming.host) == name;
  });
}

std::string AccountName(uint32_t type, const wire::ShortText& user, const wire::ShortText& host) {
  std::string name = JoinedName(type, user, host);
  if (!IsPlainName(name)) throw Failure("\"" + name + "\" cannot name an account");
  return name;
}

}  // namespace orv::service
