// Puts messages on the network side of the device folder.
#pragma once

#include <string>

#include "support/temp_device.h"

namespace orv::test {

// A message to the signed-in user. `fields` are further header lines.
inline std::string Message(const std::string& body, const std::string& fields = "") {
  return fields + "From: Bob <bob@example.net>\r\nTo: " + kUserAddress +
         "\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" + body;
}

inline void Deliver(const std::string& uid, const std::string& message,
                    const std::string& folder = "INBOX") {
  Device().Write("server/" + folder + "/" + uid + ".eml", message);
}

// Small messages with the UIDs 1 to `count`, whose dates are in no order.
inline void DeliverMany(int count) {
  for (int uid = 1; uid <= count; ++uid) {
    const std::string number = std::to_string(uid);
    const std::string year = std::to_string(2000 + uid * 37 % 1009);
    Deliver(number, Message("Text " + number, "Subject: Number " + number + "\r\nDate: 3 Feb " +
                                                  year + " 04:05:06 +0000\r\n"));
  }
}

}  // namespace orv::test
