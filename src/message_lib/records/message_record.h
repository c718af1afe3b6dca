// The summary of one message, as it travels from the mail client's reply to the caller's row.
//
// A copy needs memory, so each type has CopyFrom() in place of a copy constructor. It answers false
// when there is none, and then leaves a valid object with only part of the source in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "message_lib/records/date_time_value.h"
#include "message_lib/records/fallible_copy.h"
#include "oyl/events/event_base.h"
#include "oyl/memory/vector.h"
#include "oyl/text/oyl_string.h"

namespace orv::message_lib {

// A text that can travel as an event.
struct StringHolder final : oyl::EventBase {
  [[nodiscard]] bool CopyFrom(const StringHolder& source) { return text.Assign(source.text); }
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  bool IsValid() const override { return !text.empty(); }

  oyl::OylString text;
};

// An address with its display name.
class AddressPair final : public oyl::EventBase {
 public:
  // Makes the pair anew from copies of both texts.
  [[nodiscard]] bool Assign(std::string_view address, std::string_view name);
  [[nodiscard]] bool CopyFrom(const AddressPair& source);
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  // Whether there is an address; the name does not matter.
  bool IsValid() const override { return !address_.empty(); }

  const oyl::OylString& GetAddress() const { return address_; }
  const oyl::OylString& GetName() const { return name_; }
  // Replaces the name. Neither an empty text nor the pair's own name needs memory: the first leaves
  // the name holding none, the second changes nothing.
  [[nodiscard]] bool SetName(std::string_view text) { return name_.Assign(text); }

 private:
  oyl::OylString address_;
  oyl::OylString name_;
  uint32_t flag_ = 0;
};

using AddressList = RecordList<AddressPair>;

struct MessageRecord final : oyl::EventBase {
  // MessageRecordAssign: every field, in place of what the record held.
  [[nodiscard]] bool CopyFrom(const MessageRecord& source);
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  bool IsValid() const override { return messageId.IsValid(); }

  StringHolder messageId;  // The UID.
  DateTimeValue date;      // In local time, as the expiry date is.
  AddressPair sender;
  oyl::OylWString subject;
  AddressList to;
  AddressList cc;
  oyl::OylWString preview;
  uint32_t flags = 0;
  uint32_t size = 0;
  uint32_t attachment = 0;  // Not 0 when the message has one.
  oyl::OylString groupId;
  uint32_t messageKind = 0;
  oyl::OylString titleId;
  oyl::OylString communicationId;
  oyl::OylWString titleName;
  DateTimeValue expiryDate;
  oyl::OylString envelope;
  oyl::OylString iconPath;
  uint32_t recordType = 0;  // Follows from the kind.
};

// A record with its place in a listing.
struct MessageEntry final : oyl::EventBase {
  [[nodiscard]] bool Assign(uint32_t row, const MessageRecord& message);
  [[nodiscard]] bool CopyFrom(const MessageEntry& source);
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  bool IsValid() const override { return index != 0; }

  uint32_t index = 0;  // The first row is 1.
  StringHolder key;    // The record's message id.
  MessageRecord record;
};

using MessageEntryList = RecordList<MessageEntry>;

}  // namespace orv::message_lib
