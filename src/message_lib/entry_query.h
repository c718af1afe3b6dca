// Which messages the library counts and lists, and in what order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mail_client/query_params.h"
#include "orv/zq_message.h"
#include "platform/user_identity.h"

namespace orv::message_lib {

struct MailParamTable {
  static constexpr size_t kCapacity = 10;

  // A value that is too long is cut. The library never adds more conditions than there is room for.
  void AddCondition(mail_client::Connector connector, mail_client::FilterField field,
                    mail_client::Comparison comparison, std::string_view value);

  int32_t sortKeyCount = 0;
  int32_t conditionCount = 0;
  std::array<mail_client::MailSortKey, kCapacity> sortKeys = {};
  std::array<mail_client::MailParamEntry, kCapacity> conditions = {};
};
static_assert(sizeof(MailParamTable) == 2768 && offsetof(MailParamTable, conditions) == 88);

// The conditions that hold from Init to Term. `own_address` is empty when nobody is signed in.
MailParamTable DefaultParamTable(const OrvZqMessageInitParam& param,
                                 const platform::CommunicationId& communication_id,
                                 std::string_view own_address);

// `table`, less the messages that have expired by now, unless `option_flags` asks for them or the
// time cannot be written.
MailParamTable WithExpiryConditions(MailParamTable table, uint32_t option_flags);

}  // namespace orv::message_lib
