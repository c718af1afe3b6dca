#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "mail_client/wire/account_record.h"
#include "service/wire.h"

namespace orv::service {

// The mail accounts. Each record is kept in a file of ur0/mail/accounts/, without its passwords:
// those live only as long as the process. A slot outside the five throws.
class AccountSlots {
 public:
  AccountSlots();

  // Empty for a slot without an account.
  const std::optional<wire::AccountRecord>& Get(uint32_t slot) const;
  // Fills the slot that the record names, or empties it, as the record's state says.
  void Set(const wire::AccountRecord& record);

  // Whether a slot holds the account that the store knows as `name`.
  bool Has(const std::string& name) const;

 private:
  std::array<std::optional<wire::AccountRecord>, wire::kAccountSlots> records_;
};

// The store's name for a mail account. Throws when it could not be the name of a directory.
std::string AccountName(uint32_t type, const wire::ShortText& user, const wire::ShortText& host);

}  // namespace orv::service
