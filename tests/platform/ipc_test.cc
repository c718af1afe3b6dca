#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "platform/device_folder.h"
#include "platform/ipc_client.h"
#include "platform/ipc_server.h"
#include "support/scripted_service.h"
#include "support/temp_device.h"

namespace orv::platform {
namespace {

using test::Device;
using test::ScriptedService;
using test::ServiceRequest;

constexpr IpcClientConfig kConfig = {.service_name = {"OrvMailResident"}};
constexpr uint32_t kLongWait = 60'000'000;

// Answers with the command as its result, and the request's body.
IpcAnswer Echo(const ServiceRequest& request) {
  return {static_cast<int32_t>(request.command), request.body};
}

TEST(Ipc, AnExchangeWorksHoweverLongTheDevicePathIs) {
  const std::filesystem::path root = Device().Path(std::string(200, 'x'));
  std::filesystem::create_directory(root);
  setenv("ORV_ROOT", root.c_str(), 1);
  IpcClient client(kConfig);
  EXPECT_LT(client.Connect(), 0);
  ScriptedService service(Echo);
  ASSERT_EQ(client.Connect(), 0);

  std::vector<std::byte> body(kIpcBodyCapacity, std::byte{7});
  uint32_t id = 0;
  ASSERT_EQ(client.Invoke(42, body, id), 0);
  ASSERT_EQ(client.Wait(kLongWait), 0);
  int32_t result = 0;
  std::array<std::byte, 4> answer = {};
  EXPECT_EQ(client.GetResult(id, result, answer), 4);
  EXPECT_EQ(result, 42);
  EXPECT_THAT(answer, testing::Each(std::byte{7}));

  body.emplace_back();
  EXPECT_EQ(client.Invoke(42, body, id), kErrInvalidArgument);
}

TEST(Ipc, TheLateAnswerToAnAbandonedRequestIsNotTakenForTheNext) {
  std::promise<void> release;
  ScriptedService service([released = release.get_future().share()](const ServiceRequest& request) {
    released.wait();
    return Echo(request);
  });
  IpcClient client(kConfig);
  ASSERT_EQ(client.Connect(), 0);
  uint32_t id = 0;
  EXPECT_EQ(client.Invoke(1, {}, id), 0);
  EXPECT_EQ(client.Wait(1000), ErrorCode(0x80028005));
  release.set_value();

  int32_t result = 0;
  EXPECT_EQ(client.InvokeSyncMethod(2, {}, result), 0);
  EXPECT_EQ(result, 2);
}

TEST(Ipc, AServiceThatGoesAwayEndsTheWait) {
  ScriptedService service([](const ServiceRequest&) { return std::nullopt; });
  IpcClient client(kConfig);
  ASSERT_EQ(client.Connect(), 0);
  int32_t result = 0;
  EXPECT_EQ(client.InvokeSyncMethod(1, {}, result), kErrIpcNotConnected);
  EXPECT_EQ(client.InvokeSyncMethod(1, {}, result), kErrIpcNotConnected);
}

TEST(Ipc, AStaleSocketIsReplacedButALiveOneIsNot) {
  Device().Write("run/OrvMailResident", "left behind");
  ScriptedService service;
  EXPECT_EQ(IpcServer().Listen(test::kServiceName), kErrBusy);
  EXPECT_EQ(IpcClient(kConfig).Connect(), 0);
}

TEST(Ipc, AMalformedPacketGetsAnErrorAndNeverReachesTheHandler) {
  ScriptedService service;
  Descriptor folder;
  ASSERT_EQ(OpenDeviceFolder(kIpcFolder, false, folder), 0);
  const sockaddr_un address = IpcAddress(folder, test::kServiceName);
  const Descriptor raw(socket(AF_UNIX, SOCK_SEQPACKET, 0));
  ASSERT_EQ(connect(raw.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  for (const size_t size : {sizeof(IpcHeader) - 1, sizeof(IpcHeader) + kIpcBodyCapacity + 1}) {
    ASSERT_GT(write(raw.get(), std::string(size, 'x').data(), size), 0);
    IpcHeader answer;
    ASSERT_GT(read(raw.get(), &answer, sizeof answer), 0);
    EXPECT_EQ(static_cast<int32_t>(answer.word), kErrIpcProtocol);
  }
  EXPECT_THAT(service.TakeRequests(), testing::IsEmpty());
}

TEST(Ipc, APeerOfAnotherUserIsRefused) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  const Descriptor ours(ends[0]), theirs(ends[1]);
  EXPECT_TRUE(PeerIsSameUser(ours));
  if (seteuid(geteuid() + 1) != 0) GTEST_SKIP() << "only root can become another user";
  const bool accepted = PeerIsSameUser(ours);
  ASSERT_EQ(seteuid(getuid()), 0);
  EXPECT_FALSE(accepted);
}

}  // namespace
}  // namespace orv::platform
