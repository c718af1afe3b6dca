/*
 * Exercises the file layer, which maps device paths such as "ur0:mail/a" onto a host folder, and
 * the profile read from that folder. Tests act through the platform calls and use Device() to
 * prepare or inspect the host side. They cover path spelling and confinement, directory walks, the
 * lock levels of a shared file, counted mounts and the parsing of the profile. Failures are
 * compared as exact error codes, since callers tell the cases apart by them.
 */
#include "platform/files.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>

#include "platform/app_manager.h"
#include "platform/profile.h"
#include "support/temp_device.h"

namespace orv::platform {
namespace {

namespace fs = std::filesystem;
using test::Device;

constexpr uint32_t kCreate = kOpenReadWrite | kOpenCreate;

TEST(Files, AllSpellingsOfAPathNameOnePrivateFile) {
  ASSERT_EQ(MakeDirectory("ur0:mail", 0777), 0);
  File file;
  ASSERT_EQ(file.Open("ur0:mail/a", kCreate, 0666), 0);
  ASSERT_EQ(file.Write("hello", 5), 5);
  EXPECT_EQ(Device().Read("ur0/mail/a"), "hello");
  // The modes asked for were 0777 and 0666; the rights of group and others are dropped on the
  // host.
  EXPECT_EQ(fs::status(Device().Path("ur0/mail")).permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(Device().Path("ur0/mail/a")).permissions(), fs::perms(0600));

  for (const char* path : {"ur0:/mail/a", "ur0:mail//a", "ur0:./mail/../mail/a"}) {
    FileStatus status;
    EXPECT_EQ(GetFileStatus(path, status), 0) << path;
    EXPECT_EQ(status.size, 5) << path;
    char converted[32];
    EXPECT_EQ(ConvertPath(path, converted), 0) << path;
    EXPECT_STREQ(converted, "ur0:/mail/a");
  }

  // The converted path takes its eleven characters and a terminator, and nothing beyond them.
  const char* const path = "ur0:./mail/../mail/a";
  std::array<char, 13> buffer;
  // The filler shows exactly which bytes a call has written.
  buffer.fill('#');
  EXPECT_EQ(ConvertPath(path, std::span(buffer).first(12)), 0);
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  EXPECT_EQ(std::string_view(buffer.data(), buffer.size()), std::string_view("ur0:/mail/a\0#", 13));
  buffer.fill('#');
  // Eleven bytes would hold the characters but not the terminator, so the call fails instead of
  // cutting the path.
  EXPECT_EQ(ConvertPath(path, std::span(buffer).first(11)), kErrNameTooLong);
  EXPECT_EQ(buffer[11], '#');
}

TEST(Files, NoPathLeavesItsDevice) {
  Device().Write("outside/secret", "secret");
  // Both links lie inside the device and lead out of it, so checking the path text for ".." is not
  // enough.
  fs::create_directory_symlink(Device().Path("outside"), Device().Path("ur0/folder-link"));
  fs::create_symlink(Device().Path("outside/secret"), Device().Path("ur0/file-link"));
  const std::string host_path = Device().Path("outside/secret");

  // Climbing above the root or through a link is denied. A host path has no device name, and
  // "outside" is a real folder but not a device. A file that is merely missing gets a different
  // code from both.
  const std::map<std::string, int32_t> cases = {
      {"ur0:../outside/secret", kErrAccessDenied},
      {"ur0:a/../../outside/secret", kErrAccessDenied},
      {"ur0:folder-link/secret", kErrAccessDenied},
      {"ur0:file-link", kErrAccessDenied},
      {host_path, kErrNoDevice},
      {"outside:secret", kErrNoDevice},
      {"ur0:missing", ErrorCode(0x80010002)},
      {"ur0:" + std::string(2000, 'x'), kErrNameTooLong},
  };
  for (const auto& [path, error] : cases) {
    EXPECT_EQ(File().Open(path.c_str(), kOpenRead, 0), error) << path;
  }
  EXPECT_EQ(RemoveFile("ur0:folder-link/secret"), kErrAccessDenied);
  // Opening the link itself as a directory reports "not found", not "access denied".
  EXPECT_EQ(Directory().Open("ur0:folder-link"), kErrNotFound);
}

TEST(Files, ADirectoryWalkTellsFoldersFromLinksToThem) {
  Device().Write("ur0/top/folder/file", "");
  // The target is relative, so the link leads to its neighbour within the device.
  fs::create_directory_symlink("folder", Device().Path("ur0/top/link"));
  Directory directory;
  ASSERT_EQ(directory.Open("ur0:top"), 0);
  std::map<std::string, bool> is_folder;
  // Read gives 1 for each entry, and any other value ends the walk. The map makes the comparison
  // independent of the host's order.
  for (DirectoryEntry entry; directory.Read(entry) == 1;) {
    // The link is not marked as a directory although it leads to one, so a recursive walk that
    // goes by this bit does not follow it.
    is_folder[entry.name] = (entry.status.mode & kModeDirectory) != 0;
  }
  EXPECT_EQ(is_folder, (std::map<std::string, bool>{
                           {".", true}, {"..", true}, {"folder", true}, {"link", false}}));
}

TEST(Files, AWaitingWriterShutsOutNewReadersUntilItLowersItsLock) {
  // Three handles in one process, which have to exclude each other as separate owners would.
  File writer, reader, latecomer;
  ASSERT_EQ(writer.Open("ur0:db", kCreate, 0), 0);
  ASSERT_EQ(reader.Open("ur0:db", kOpenRead, 0), 0);
  ASSERT_EQ(latecomer.Open("ur0:db", kOpenReadWrite, 0), 0);
  ASSERT_EQ(writer.Lock(LockCommand::kShared), 0);
  ASSERT_EQ(reader.Lock(LockCommand::kShared), 0);

  EXPECT_EQ(reader.IsReservedElsewhere(), 0);
  // A reserved lock lets existing readers stay, but there can be only one, so the latecomer is
  // refused below.
  EXPECT_EQ(writer.Lock(LockCommand::kReserved), 0);
  EXPECT_EQ(reader.IsReservedElsewhere(), 1);
  EXPECT_EQ(latecomer.Lock(LockCommand::kReserved), kErrFileLocked);

  // Fails because of the reader, yet leaves a mark that keeps new readers out. Without it, a
  // stream of readers could hold the writer off for ever.
  EXPECT_EQ(writer.Lock(LockCommand::kExclusive), kErrFileLocked);
  EXPECT_EQ(latecomer.Lock(LockCommand::kShared), kErrFileLocked);
  EXPECT_EQ(reader.Lock(LockCommand::kUnlock), 0);
  // The attempt is repeated by the caller; the lock does not come by itself once the reader has
  // gone.
  EXPECT_EQ(writer.Lock(LockCommand::kExclusive), 0);

  // Going down to shared gives up the reservation and the mark together, so the latecomer gets in
  // and sees neither.
  EXPECT_EQ(writer.Lock(LockCommand::kShared), 0);
  EXPECT_EQ(latecomer.Lock(LockCommand::kShared), 0);
  EXPECT_EQ(latecomer.IsReservedElsewhere(), 0);
}

// One that recovers a journal goes from shared towards exclusive without the reserved lock, and
// holds the pending byte while the readers are in its way.
TEST(Files, AWriterLowersItsLockWhileAnotherWaitsForTheReaders) {
  File writer, recoverer;
  ASSERT_EQ(writer.Open("ur0:db", kCreate, 0), 0);
  ASSERT_EQ(recoverer.Open("ur0:db", kOpenReadWrite, 0), 0);
  ASSERT_EQ(writer.Lock(LockCommand::kShared), 0);
  ASSERT_EQ(recoverer.Lock(LockCommand::kShared), 0);
  ASSERT_EQ(writer.Lock(LockCommand::kReserved), 0);
  ASSERT_EQ(recoverer.Lock(LockCommand::kExclusive), kErrFileLocked);

  // The writer already holds a shared lock and must keep it. Taking it anew would run into the
  // pending byte of the recoverer.
  EXPECT_EQ(writer.Lock(LockCommand::kShared), 0);
  EXPECT_EQ(recoverer.IsReservedElsewhere(), 0);
  EXPECT_EQ(writer.Lock(LockCommand::kUnlock), 0);
  // After a full unlock the same request is a new one, and now the pending byte does stop it.
  EXPECT_EQ(writer.Lock(LockCommand::kShared), kErrFileLocked);
}

TEST(Files, AMountedDeviceWorksUntilItsLastUnmount) {
  MountPath path;
  ASSERT_EQ(Mount(MountId::kTemporaryAttach, path), 0);
  // The second mount of the same id adds to a count, so it takes two unmounts to remove the
  // device.
  ASSERT_EQ(Mount(MountId::kTemporaryAttach, path), 0);
  const std::string name = std::string(path.data()) + "file";
  EXPECT_EQ(Unmount(path), 0);
  EXPECT_EQ(File().Open(name.c_str(), kCreate, 0), 0);
  // The mounted device is a folder within ur0, so the file can be found there on the host.
  EXPECT_TRUE(Device().Exists("ur0/temp/attach/file"));
  EXPECT_EQ(Unmount(path), 0);
  EXPECT_EQ(File().Open(name.c_str(), kOpenRead, 0), kErrNoDevice);
  // One unmount too many is an error and does not drive the count below zero.
  EXPECT_EQ(Unmount(path), kErrNoDevice);
}

TEST(Files, WithoutADeviceFolderACallFailsAndSaysWhy) {
  unsetenv("ORV_ROOT");
  testing::internal::CaptureStderr();
  EXPECT_EQ(File().Open("ur0:file", kCreate, 0), kErrNoDevice);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ORV_ROOT is not set: it must name the device folder.\n");
}

TEST(Profile, AUserIsSignedInOnlyWithAWholeAddress) {
  EXPECT_EQ(QuerySignIn(), 0);
  Device().Write("profile.conf", "online_id=bob\n");
  EXPECT_EQ(QuerySignIn(), 0);
  // The domain is present this time, but 64 characters are too long for the id, which is not cut
  // to fit.
  Device().Write("profile.conf", "domain=example.org\nonline_id=" + std::string(64, 'b'));
  EXPECT_EQ(QuerySignIn(), 0);

  // Allows for remarks, either line ending, blanks around names and values, unknown keys and a
  // last line without an end.
  Device().Write("profile.conf",
                 "# a remark\r\n online_id = bob \r\ncolour=red\ndomain=example.org");
  EXPECT_EQ(QuerySignIn(), kSignedIn);
  const Profile profile = ReadProfile().value();
  EXPECT_STREQ(profile.online_id, "bob");
  EXPECT_STREQ(profile.domain, "example.org");
  // A key that is absent gives an empty field, and this one is not needed to be signed in.
  EXPECT_STREQ(profile.communication_id, "");
}

}  // namespace
}  // namespace orv::platform
