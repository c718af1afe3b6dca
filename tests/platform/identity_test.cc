#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <vector>

#include "platform/app_parameters.h"
#include "platform/thread_manager.h"
#include "platform/user_identity.h"
#include "platform/user_lookup.h"
#include "support/temp_device.h"

namespace orv::platform {
namespace {

using test::Device;

TEST(UserIdentity, TheAddressIsMeasuredBeforeItIsWritten) {
  OnlineIdRecord user;
  EXPECT_EQ(GetOwnOnlineId(user), kErrNotFound);
  Device().SignIn();
  ASSERT_EQ(GetOwnOnlineId(user), 0);

  size_t size = 0;
  ASSERT_EQ(OnlineIdToAddressRecord(user, {}, size), 0);
  std::vector<std::byte> record(size);
  EXPECT_EQ(OnlineIdToAddressRecord(user, std::span(record).first(size - 1), size), kErrNoSpace);
  ASSERT_EQ(OnlineIdToAddressRecord(user, record, size), 0);

  ASSERT_EQ(AddressRecordToText(record, {}, size), 0);
  EXPECT_EQ(size, sizeof(test::kUserAddress));
  std::vector<char> text(size);
  EXPECT_EQ(AddressRecordToText(record, std::span(text).first(size - 1), size), kErrNoSpace);
  ASSERT_EQ(AddressRecordToText(record, text, size), 0);
  EXPECT_STREQ(text.data(), test::kUserAddress);
  EXPECT_EQ(AddressRecordToText(std::span(record).first(3), text, size), kErrInvalidArgument);
}

TEST(UserIdentity, ACommunicationIdIsReadAsFarAsItGoes) {
  const struct {
    const char* text;
    const char* name;
    int number;
  } kCases[] = {{"GAME12345_07", "GAME12345", 7},
                {"GAME12345_429", "GAME12345", 42},
                {"GAME12345_4", "GAME12345", 4},
                {"GAME12345_", "GAME12345", 0},
                {"GAME", "GAME", 0}};
  for (const auto& c : kCases) {
    const CommunicationId id = ParseCommunicationId(c.text);
    EXPECT_STREQ(id.name.data(), c.name) << c.text;
    EXPECT_EQ(id.number, c.number) << c.text;
  }
}

TEST(AppParameters, ComeFromTheParameterFile) {
  std::array<char, 13> value = {"stale"};
  const auto get = [&](AppParameter parameter) {
    return GetAppParameter(CurrentProcessId(), parameter, value);
  };
  EXPECT_EQ(get(AppParameter::kTitle), kErrNotFound);

  Device().Write("app0/orv_sys/param.sfo", "title = A rather long title\r\n");
  EXPECT_EQ(get(AppParameter::kTitle), kErrNoSpace);
  EXPECT_EQ(get(AppParameter::kCommunicationId), 0);
  EXPECT_STREQ(value.data(), "");

  Device().Write("app0/orv_sys/param.sfo", "title=Race\ncommunication_id=GAME12345_07");
  EXPECT_EQ(get(AppParameter::kCommunicationId), 0);
  EXPECT_STREQ(value.data(), "GAME12345_07");
  EXPECT_EQ(GetAppParameter(CurrentProcessId() + 1, AppParameter::kTitle, value), kErrUnknownId);

  const std::filesystem::path file = Device().Path("app0/orv_sys/param.sfo");
  std::filesystem::rename(file, Device().Path("outside"));
  std::filesystem::create_symlink(Device().Path("outside"), file);
  EXPECT_EQ(get(AppParameter::kTitle), kErrAccessDenied);
}

TEST(UserLookup, StartsInOrderAndForgetsItsObjectsWhenStopped) {
  EXPECT_LT(StartLookupStep(LookupStep::kUsers), 0);
  ASSERT_EQ(SetUpLookupWithDefaults(), 0);
  EXPECT_LT(StartLookupStep(LookupStep::kContexts), 0);
  for (const auto step : {LookupStep::kUsers, LookupStep::kContexts, LookupStep::kRequests}) {
    ASSERT_EQ(StartLookupStep(step), 0);
  }

  const OnlineIdRecord user = {{"alice", "example.net"}};
  const int32_t registration = RegisterLookupUser(user);
  EXPECT_EQ(RegisterLookupUser(user), kErrLookupAlreadyRegistered);
  LookupContextRecord record;
  ASSERT_EQ(GetLookupContextRecord(CreateLookupContext(registration), record), 0);
  const int32_t request = CreateLookupRequest(record);

  UserId id = {};
  ASSERT_EQ(LookUpUserId(request, {"bob@example.org"}, id), 0);
  EXPECT_EQ(id, (UserId{'b', 'o', 'b'}));
  EXPECT_EQ(LookUpUserId(request, {"@example.org"}, id), kErrNotFound);

  StopLookupStep(LookupStep::kUsers);
  ReleaseLookupMemory();
  EXPECT_EQ(LookUpUserId(request, {"bob"}, id), kErrUnknownId);
  EXPECT_EQ(DeleteLookupContext(record.context), kErrUnknownId);
  EXPECT_EQ(ReleaseLookupUser(registration), kErrUnknownId);
}

}  // namespace
}  // namespace orv::platform
