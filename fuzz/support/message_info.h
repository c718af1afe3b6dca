#pragma once

#include <span>

#include "mail_client/mail_message_info.h"
#include "support/require.h"

namespace orv::fuzz {

// The counts of `info` fit its lists, and all of its texts can be read.
inline void RequireSound(const mail_client::MailMessageInfo& info) {
  Require(info.toStored <= info.to.size() && info.ccStored <= info.cc.size(),
          "the stored addresses fit their lists");
  for (const auto& list :
       {std::span(info.to).first(info.toStored), std::span(info.cc).first(info.ccStored)}) {
    for (const mail_client::MailAddress& entry : list) {
      RequireReadable(entry.address);
      RequireReadable(entry.name);
    }
  }
  for (const char* text : {info.uid, info.dateTime, info.fromAddress, info.fromName, info.subject,
                           info.preview, info.groupId, info.titleId, info.communicationId,
                           info.titleName, info.expiredDate, info.envelope, info.iconPath}) {
    RequireReadable(text);
  }
}

}  // namespace orv::fuzz
