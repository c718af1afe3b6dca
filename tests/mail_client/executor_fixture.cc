#include "executor_fixture.h"

#include <algorithm>
#include <cstring>

#include "mail_client/text/conversion.h"
#include "oyl/memory/global_heap.h"

namespace orv::mail_client {
namespace {

ExecutorTest* running_test = nullptr;

// The fixture's own copies are exempt from a planned failure.
thread_local bool copying = false;

}  // namespace

ExecutorTest::ExecutorTest() : runtime_({mail_manager::InitAccessTimeThreadTable}) {
  running_test = this;
  faults_.ShortenDelays(1000);
  test::Device().SignIn();
  EXPECT_EQ(Initialize(), 0);
  EXPECT_EQ(Call(CallId::kSetCharset, 1), 0);
}

ExecutorTest::~ExecutorTest() {
  faults_.Lift();
  Call(CallId::kTerminate);
}

int32_t ExecutorTest::Initialize() { return Post(CallId::kInitialize, &OnReply, kProcessId, 2); }

void ExecutorTest::OnReply(const MailReply* reply) {
  ExecutorTest& test = *running_test;
  EXPECT_EQ(reply->requestId, test.request_id_);
  EXPECT_FALSE(test.final_) << "a reply follows the final one";
  Reply kept{*reply, ""};
  const bool is_count = reply->sequence == 0 && reply->callId >= CallId::kFetchNewMessages &&
                        reply->callId <= CallId::kFetchMessagesFromUid;
  if (const auto* data = static_cast<const char*>(reply->data); data != nullptr && !is_count) {
    kept.bytes = reply->dataLength == 0 ? std::string(data) : std::string(data, reply->dataLength);
  }
  if (reply->sequence == 0) {
    test.final_ = kept;
    return;
  }
  EXPECT_EQ(reply->result, 0);
  test.items_.push_back(kept);
  if (test.on_item_) test.on_item_(*reply);
}

int32_t ExecutorTest::Execute(CallId id, const std::vector<CallArgument>& arguments) {
  items_.clear();
  final_.reset();
  MailCallRecord record;
  record.callId = id;
  record.requestId = ++request_id_;
  std::copy(arguments.begin(), arguments.end(), record.args.begin());
  const int32_t result = ExecuteMailCall(*client_, record);
  if (final_ && id != CallId::kNoOperation) {
    EXPECT_EQ(final_->callId, id);
  }
  return result;
}

int32_t ExecutorTest::Finish(int32_t executor_result) {
  EXPECT_EQ(executor_result, 0);
  return final_.value().result;
}

CallArgument ExecutorTest::CopyBytes(const void* data, size_t size) {
  if (data == nullptr) return CallArgument(nullptr);
  copying = true;
  void* block = oyl::GlobalHeapAlloc(size);
  copying = false;
  return CallArgument(std::memcpy(block, data, size));
}

CallArgument ExecutorTest::Copy(const char* text) {
  return CopyBytes(text, BytesOf(text, Encoding::kUtf8).size() + 1);
}

CallArgument ExecutorTest::Copy(const char16_t* text) {
  return CopyBytes(text, (std::u16string_view(text).size() + 1) * sizeof(char16_t));
}

void ExecutorTest::SelectInbox(int32_t account) {
  service_.Answer(1, Body(264).Word(4, kSession));
  ASSERT_EQ(Post(CallId::kStartSession, account), 0);
  ASSERT_EQ(Post(CallId::kSelectFolder, kSession, "INBOX"), 0);
  service_.TakeCommands();
}

void ExecutorTest::OpenNetworkInbox() {
  database_.emplace(test::kMessagesDb).AddFolder(1, "INBOX");
  SelectInbox(-1);
}

void ExecutorTest::OpenMailInbox(uint32_t type) {
  database_.emplace(test::kCacheDb)
      .AddFolder(1, "INBOX", type == kPop ? "bob@mail.example_POP" : "bob@mail.example");
  AnswerAccount(type);
  SelectInbox(2);
}

Body ExecutorTest::AccountRecordBody(uint32_t type, size_t offset) {
  Body record(3120);
  record.Word(0, 2).Text(8, "Bob").Word(776, type);
  record.Text(780, "mail.example").Word(1036, 993).Word(1040, 11).Word(1556, 12);
  record.Text(1044, "bob").Text(1300, "secret");
  record.Text(1564, "out.example").Word(1820, 465).Word(1824, 21).Word(2340, 22);
  record.Text(1828, "bob-out").Text(2084, "secret-out");
  return Body(offset + 3120).Text(offset, record.bytes());
}

void ExecutorTest::AnswerAccount(uint32_t type) {
  service_.Answer(8194, Body(12).Text(6, "\1"));
  service_.Answer(8192, AccountRecordBody(type, 4));
}

void ExecutorTest::AnswerPieces(std::string_view text) {
  do {
    const std::string_view piece = text.substr(0, 3819);
    text.remove_prefix(piece.size());
    service_.Answer(7, Body(3840).Word(12, piece.size()).Word(16, !text.empty()).Text(20, piece));
  } while (!text.empty());
}

void ExecutorTest::AnswerFile(std::string_view path) {
  service_.Answer(7, Body(3840).Word(4, 1).Word(12, path.size()).Text(20, path));
}

uint32_t ExecutorTest::OpenText(std::string_view text) {
  if (text.size() <= 32767) {
    AnswerPieces(text);
  } else {
    const std::string name = "temp/attach/mailwork/" + std::to_string(request_id_) + ".eml";
    test::Device().Write("ur0/" + name, text);
    AnswerFile("ur0:" + name);
  }
  EXPECT_EQ(Post(CallId::kGetMessage, kSession, "1"), 0);
  service_.TakeCommands();
  return final_->value;
}

void ExecutorTest::ForEachFailedAllocation(
    const std::function<void(const std::function<bool()>&)>& attempt) {
  const std::thread::id test_thread = std::this_thread::get_id();
  for (int n = 1; !HasFailure(); ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    const auto countdown = std::make_shared<int>(n);
    faults_.OnCall(test::Call::kHeapAlloc, [=](int64_t) {
      const bool counts = std::this_thread::get_id() == test_thread && !copying;
      return counts && --*countdown == 0 ? platform::kErrNoMemory : 0;
    });
    attempt([&] { return *countdown <= 0; });
    if (*countdown > 0) break;
  }
  faults_.OnCall(test::Call::kHeapAlloc, [](int64_t) { return 0; });
}

Texts ExecutorTest::ItemTexts() const {
  Texts texts;
  for (const Reply& item : items_) texts.push_back(item.bytes);
  return texts;
}

Numbers ExecutorTest::ItemNumbers() const {
  Numbers numbers;
  for (const Reply& item : items_) numbers.push_back(item.sequence);
  return numbers;
}

}  // namespace orv::mail_client
