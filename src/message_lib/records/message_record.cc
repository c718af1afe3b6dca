#include "message_lib/records/message_record.h"

namespace orv::message_lib {

bool AddressPair::Assign(std::string_view address, std::string_view name) {
  return address_.Assign(address) && SetName(name);
}

bool AddressPair::CopyFrom(const AddressPair& source) {
  flag_ = source.flag_;
  return Assign(source.address_, source.name_);
}

bool MessageRecord::CopyFrom(const MessageRecord& source) {
  date = source.date;
  flags = source.flags;
  size = source.size;
  attachment = source.attachment;
  messageKind = source.messageKind;
  expiryDate = source.expiryDate;
  recordType = source.recordType;
  return messageId.CopyFrom(source.messageId) && sender.CopyFrom(source.sender) &&
         subject.Assign(source.subject) && to.CopyFrom(source.to) && cc.CopyFrom(source.cc) &&
         preview.Assign(source.preview) && groupId.Assign(source.groupId) &&
         titleId.Assign(source.titleId) && communicationId.Assign(source.communicationId) &&
         titleName.Assign(source.titleName) && envelope.Assign(source.envelope) &&
         iconPath.Assign(source.iconPath);
}

bool MessageEntry::Assign(uint32_t row, const MessageRecord& message) {
  index = row;
  return key.CopyFrom(message.messageId) && record.CopyFrom(message);
}

bool MessageEntry::CopyFrom(const MessageEntry& source) {
  index = source.index;
  return key.CopyFrom(source.key) && record.CopyFrom(source.record);
}

}  // namespace orv::message_lib
