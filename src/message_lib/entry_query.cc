#include "message_lib/entry_query.h"

#include <cstdio>
#include <optional>

#include "platform/clock.h"

namespace orv::message_lib {
namespace {

using mail_client::Comparison;
using mail_client::Connector;
using mail_client::FilterField;

// The typeText: the kind of message that a mode stands for.
std::string_view MessageKindText(uint32_t mode) {
  if (mode == ORV_ZQ_MESSAGE_MODE_KIND_7) return "7";
  return mode == ORV_ZQ_MESSAGE_MODE_KIND_4 ? "4" : "";
}

}  // namespace

void MailParamTable::AddCondition(Connector connector, FilterField field, Comparison comparison,
                                  std::string_view value) {
  mail_client::MailParamEntry& condition = conditions[conditionCount++];
  condition = {connector, field, comparison, {}};
  condition.value.AssignCut(value);
}

MailParamTable DefaultParamTable(const OrvZqMessageInitParam& param,
                                 const platform::CommunicationId& communication_id,
                                 std::string_view own_address) {
  std::array<char, 16> id_text = {};
  std::snprintf(id_text.data(), id_text.size(), "%s_%02d", communication_id.name.data(),
                communication_id.number);

  MailParamTable table;
  table.sortKeys[table.sortKeyCount++] = {mail_client::SortCode::kDateTime,
                                          mail_client::SortOrder::kDescending};
  table.AddCondition(Connector::kNewGroup, FilterField::kCommunicationId, Comparison::kEqual,
                     id_text.data());
  table.AddCondition(Connector::kNewGroup, FilterField::kMessageKind, Comparison::kEqual,
                     MessageKindText(param.mode));
  table.AddCondition(Connector::kNewGroup, FilterField::kTo, Comparison::kLike, own_address);
  if ((param.optionFlags & ORV_ZQ_MESSAGE_OPTION_INCLUDE_USED) == 0) {
    table.AddCondition(Connector::kNewGroup, FilterField::kAttachmentUsed, Comparison::kEqual, "0");
  }
  return table;
}

MailParamTable WithExpiryConditions(MailParamTable table, uint32_t option_flags) {
  if ((option_flags & ORV_ZQ_MESSAGE_OPTION_INCLUDE_EXPIRED) != 0) return table;
  const std::optional<platform::DateText> now =
      platform::FormatDateTime(platform::CurrentNetworkTick().value_or(platform::CurrentTick()));
  if (!now) return table;
  table.AddCondition(Connector::kNewGroup, FilterField::kExpiredDate, Comparison::kEqual, "");
  table.AddCondition(Connector::kSameGroup, FilterField::kExpiredDate, Comparison::kGreater,
                     now->data());
  return table;
}

}  // namespace orv::message_lib
