#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail_client/calls/executor.h"
#include "service_script.h"
#include "support/database.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::mail_client {

using Texts = std::vector<std::string>;
using Numbers = std::vector<uint32_t>;

// A reply that has outlived its callback.
struct Reply : MailReply {
  std::string bytes;  // What `data` pointed to; for a length of 0, the text there.
};

// A text that may be null, for comparing.
inline std::string Shown(const char* text) { return text == nullptr ? "(null)" : text; }
inline const char* Wide(const char16_t* text) { return reinterpret_cast<const char*>(text); }
inline std::u16string AsUtf16(const char* text) { return reinterpret_cast<const char16_t*>(text); }

// An argument of Post() that stays the caller's.
struct Borrowed {
  const char* text;
};

// An initialised client in UTF-8, whose operations run on the test's thread.
class ExecutorTest : public testing::Test {
 protected:
  static constexpr uint32_t kProcessId = 4711;
  static constexpr uint32_t kSession = 77;
  static constexpr uint32_t kImap = 1;
  static constexpr uint32_t kPop = 0;

  ExecutorTest();
  ~ExecutorTest() override;

  // Runs a synchronous operation.
  int32_t Call(CallId id, auto... arguments) { return Execute(id, {CallArgument(arguments)...}); }

  // Runs an asynchronous one, with heap copies of its texts and arrays, and answers its result.
  int32_t Post(CallId id, const auto&... arguments) {
    return Finish(Execute(id, {Copy(arguments)...}));
  }

  int32_t Initialize();
  // These open kSession with "INBOX" selected, and forget the commands that it took. The mail
  // account is "bob@mail.example" in slot 2.
  void OpenNetworkInbox();
  void OpenMailInbox(uint32_t type);
  // Of that account; `offset` bytes into a body.
  static Body AccountRecordBody(uint32_t type, size_t offset = 0);
  void AnswerAccount(uint32_t type);

  // Opens a message that the service sends in pieces or, when it is large, as a file.
  uint32_t OpenText(std::string_view text);
  void AnswerPieces(std::string_view text);
  void AnswerFile(std::string_view path);

  // Runs `attempt` again and again, each time with a later heap allocation failing, until it needs
  // fewer. It is told whether it met the failure.
  void ForEachFailedAllocation(const std::function<void(const std::function<bool()>&)>& attempt);

  Texts ItemTexts() const;
  Numbers ItemNumbers() const;

  test::Faults faults_;
  test::ScopedRuntime runtime_;
  ServiceScript service_;
  std::unique_ptr<ClientState> client_ = std::make_unique<ClientState>();
  std::optional<test::Database> database_;  // Of the open session.

  // Of the last operation.
  std::vector<Reply> items_;
  std::optional<Reply> final_;
  // Sees each item while what it points to is valid.
  std::function<void(const MailReply&)> on_item_;

 private:
  static void OnReply(const MailReply* reply);
  int32_t Execute(CallId id, const std::vector<CallArgument>& arguments);
  int32_t Finish(int32_t executor_result);
  void SelectInbox(int32_t account);

  static CallArgument CopyBytes(const void* data, size_t size);
  static CallArgument Copy(const char* text);
  static CallArgument Copy(const char16_t* text);
  static CallArgument Copy(const std::string& text) { return Copy(text.c_str()); }
  static CallArgument Copy(const Body& body) {
    return CopyBytes(body.bytes().data(), body.bytes().size());
  }
  static CallArgument Copy(Borrowed borrowed) { return CallArgument(borrowed.text); }
  template <typename T>
  static CallArgument Copy(const std::vector<T>& items) {
    return CopyBytes(items.data(), items.size() * sizeof(T));
  }
  template <typename T>
  requires(!std::is_class_v<T>) static CallArgument Copy(T value) { return CallArgument(value); }

  uint32_t request_id_ = 0;
};

}  // namespace orv::mail_client
