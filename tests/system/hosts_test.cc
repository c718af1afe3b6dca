// The shared object as its hosts and their loader see it.

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "inbox/loaded_module.h"
#include "service/server_messages.h"
#include "support/eventually.h"
#include "support/service_process.h"

namespace orv::test {
namespace {

using testing::AllOf;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;

struct Outcome {
  bool succeeded;
  std::string output;
};

Outcome RunProgram(const std::string& program, const std::string& arguments = "") {
  FILE* pipe = popen(("'" + program + "' " + arguments).c_str(), "r");
  std::string output;
  for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output.push_back(static_cast<char>(c));
  return {pclose(pipe) == 0, output};
}

ptrdiff_t EntryCount(const char* folder) {
  return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(SharedObject, ExportsItsTwelveFunctionsAndNothingElse) {
  EXPECT_EQ(
      RunProgram(ORV_NM, "-D --defined-only --format=just-symbols '" ORV_MODULE "' | LC_ALL=C sort")
          .output,
      "module_start\n"
      "module_stop\n"
      "orvZqMessageAbort\n"
      "orvZqMessageGetAttachedData\n"
      "orvZqMessageGetEntries\n"
      "orvZqMessageGetEntryCount\n"
      "orvZqMessageGetMessage\n"
      "orvZqMessageInit\n"
      "orvZqMessageInitWithParam\n"
      "orvZqMessageSetMessageFlag\n"
      "orvZqMessageSyncMessage\n"
      "orvZqMessageTerm\n");
}

// In pages.
size_t MappedSize() {
  size_t size = 0;
  std::ifstream("/proc/self/statm") >> size;
  return size;
}

void LoadWorkAndUnload(bool with_term) {
  const inbox::LoadedModule module(ORV_MODULE);
  OrvZqMessageEntry entry;
  uint32_t listed = 0;
  module.module_start();
  EXPECT_EQ(module.orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7), 0);
  EXPECT_EQ(module.orvZqMessageGetEntries(0, 1, &entry, &listed), 0);
  EXPECT_EQ(listed, 1);
  if (with_term) {
    EXPECT_EQ(module.orvZqMessageTerm(), 0);
  }
  module.module_stop();
}

TEST(SharedObject, IsUnloadedWithoutATraceEvenIfTheHostForgetsTerm) {
  Device().SignIn();
  DeliverMany(2);
  const ServiceProcess service;
  ASSERT_TRUE(RunProgram(ORV_C_HOST).succeeded);  // Synchronises.
  // A sanitizer starts a thread of its own along with the first of ours.
  std::thread([] {}).join();
  const ptrdiff_t threads = EntryCount("/proc/self/task");
  const ptrdiff_t descriptors = EntryCount("/proc/self/fd");

  // The C library's allocator maps memory now and then, but a module that leaks does so each time.
  constexpr int kRounds = 200;
  [[maybe_unused]] int rounds_that_grew = 0;
  for (int round = 0; round < kRounds; ++round) {
    const size_t mapped = MappedSize();
    LoadWorkAndUnload(/*with_term=*/round % 10 != 0);
    ASSERT_EQ(dlopen(ORV_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
    ASSERT_EQ(EntryCount("/proc/self/fd"), descriptors);
    ASSERT_TRUE(Eventually([&] { return EntryCount("/proc/self/task") <= threads; }));
    if (MappedSize() > mapped) ++rounds_that_grew;
  }
  // A sanitizer maps more for itself with every library and thread that it has seen.
#ifndef ORV_SANITIZED
  EXPECT_LT(rounds_that_grew, kRounds / 2);
#endif
}

TEST(Hosts, AProgramInCNeedsOnlyThePublicHeader) {
  Device().SignIn();
  DeliverMany(2);
  const ServiceProcess service;
  EXPECT_THAT(RunProgram(ORV_C_HOST), FieldsAre(true, "1 of 2 unseen; bob says: Text 2\n"));
}

TEST(Hosts, TheExampleShowsTheSampleInbox) {
  Device().SignIn();
  EXPECT_THAT(RunProgram(ORV_EXAMPLE_HOST, "2>&1"),
              FieldsAre(false, HasSubstr("cannot initialise: the mail service is not running")));

  Deliver("1", Message("Clear\x1B[2J", "Date: 1 Jan 2020 00:00:00 +0000\r\n"));
  std::filesystem::copy(ORV_SAMPLE_MESSAGES, Device().Path("server/INBOX"));
  const ServiceProcess service;
  EXPECT_THAT(
      RunProgram(ORV_EXAMPLE_HOST),
      FieldsAre(true, AllOf(HasSubstr("Messages: 6, unseen: 6"), HasSubstr("château"),
                            HasSubstr("твой рекорд"), HasSubstr("一緒に"), HasSubstr("고마워요"),
                            HasSubstr("| The café in"), HasSubstr("96 bytes: 4d 41 50 31"),
                            HasSubstr("Messages: 5, unseen: 5"), Not(HasSubstr("weekend")),
                            Not(HasSubstr("\x1B")))));
}

}  // namespace
}  // namespace orv::test
