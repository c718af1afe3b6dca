// Messages whose contents follow from their id, and calls that check a success against them.
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "orv/zq_message.h"
#include "service/server_messages.h"

namespace orv::test {

class KnownMessage {
 public:
  // A large message is handed over in a file, and its parts do not fit the client's arena.
  explicit KnownMessage(int number, bool large = false)
      : id_(std::to_string(number)),
        text_("Text " + id_ + std::string(large ? 20000 : 0, 't')),
        data_("Data " + id_ + std::string(large ? 40000 : 0, 'd')) {}

  const char* id() const { return id_.c_str(); }

  void PutOnServer() const {
    Deliver(id_, std::string("From: Bob <bob@example.net>\r\nTo: ") + kUserAddress +
                     "\r\nSubject: =?UTF-8?Q?Caf=C3=A9?=\r\n"
                     "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
                     "--b\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n" +
                     text_ + "\r\n--b\r\nContent-Type: application/octet-stream\r\n\r\n" + data_ +
                     "\r\n--b--\r\n");
  }
  void TakeOffServer() const {
    std::filesystem::remove(Device().Path("server/INBOX/" + id_ + ".eml"));
  }

  int32_t ReadText() const { return Read(orvZqMessageGetMessage, text_); }
  int32_t ReadData() const { return Read(orvZqMessageGetAttachedData, data_); }

  // Whether `entry` is this message's. A sender that could not be looked up is left zero.
  bool IsListedAs(const OrvZqMessageEntry& entry) const {
    const std::string_view sender = reinterpret_cast<const char*>(entry.senderId);
    return entry.messageId == id_ && entry.preview == text_.substr(0, sizeof entry.preview - 1) &&
           (sender == "bob" || sender.empty());
  }

 private:
  int32_t Read(decltype(orvZqMessageGetMessage)* read, const std::string& expected) const {
    std::vector<char> buffer(expected.size() + 1);
    uint32_t size = 0;
    const int32_t result = read(id(), buffer.data(), buffer.size(), &size);
    if (result == ORV_ZQ_MESSAGE_OK) {
      EXPECT_TRUE(std::string_view(buffer.data(), size) == expected) << "message " << id_;
    }
    return result;
  }

  std::string id_;
  std::string text_;
  std::string data_;
};

// Lists one entry from `offset` on, which must be that of `expected`.
inline int32_t ListOne(int32_t offset, const KnownMessage& expected, uint16_t* flags = nullptr) {
  OrvZqMessageEntry entry = {};
  uint32_t listed = 0;
  const int32_t result = orvZqMessageGetEntries(offset, 1, &entry, &listed);
  EXPECT_EQ(listed, result == ORV_ZQ_MESSAGE_OK ? 1 : 0);
  if (listed == 1) {
    EXPECT_TRUE(expected.IsListedAs(entry)) << entry.messageId << " for " << expected.id();
  }
  if (flags != nullptr) *flags = entry.flags;
  return result;
}

inline int32_t CountTotal(uint32_t expected, std::optional<uint32_t> expected_unseen = {}) {
  uint32_t total = 0;
  uint32_t unseen = 0;
  const int32_t result = orvZqMessageGetEntryCount(&total, &unseen);
  if (result == ORV_ZQ_MESSAGE_OK) {
    EXPECT_EQ(total, expected);
    EXPECT_EQ(unseen, expected_unseen.value_or(unseen));
  }
  return result;
}

// A message stays listed when it is flagged.
inline int32_t InitListingAll() {
  const OrvZqMessageInitParam param = {
      ORV_ZQ_MESSAGE_VERSION, ORV_ZQ_MESSAGE_MODE_KIND_7, ORV_ZQ_MESSAGE_OPTION_INCLUDE_USED, {}};
  return orvZqMessageInitWithParam(&param);
}

}  // namespace orv::test
