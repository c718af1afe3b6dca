// How a caller sorts and filters a message query.
#pragma once

#include <cstddef>
#include <cstdint>

#include "oyl/text/fixed_text.h"

namespace orv::mail_client {

enum class SortCode : uint32_t { kDateTime = 0, kFrom, kSubject, kSeen, kUid, kRecvDate };
enum class SortOrder : uint32_t { kAscending = 0, kDescending = 1 };

// A query takes at most three. Without any, the message received last comes first.
struct MailSortKey {
  SortCode code;
  SortOrder order;
};
static_assert(sizeof(MailSortKey) == 8);

// Any other value makes a condition replace the one before it.
enum class Connector : uint32_t { kNewGroup = 0, kSameGroup = 1 };

enum class FilterField : uint32_t {
  kSubject = 0,
  kFrom,
  kTo,
  kCc,
  kDateTime,
  kSeen,
  kUid,
  kMessageKind,
  kTitleId,
  kCommunicationId,
  kTitleName,
  kExpiredDate,
  kEnvelope,
  kAttachmentUsed,
};

enum class Comparison : uint32_t {
  kLike = 0,
  kNotLike,
  kEqual,
  kNotEqual,
  kLikeAtStart,
  kLikeAtEnd,
  kGreater,
  kGreaterOrEqual,
  kLess,
  kLessOrEqual,
};

// One condition. A message passes when it meets a condition of each group. A query takes at most
// nine groups (eight within a message group) of at most ten conditions.
struct MailParamEntry {
  Connector connector;
  FilterField field;
  Comparison comparison;
  oyl::FixedText<256> value;  // In the client encoding.
};
static_assert(sizeof(MailParamEntry) == 268 && offsetof(MailParamEntry, value) == 12);

}  // namespace orv::mail_client
