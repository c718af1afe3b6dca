#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/temp_device.h"

namespace orv::platform {
namespace {

using test::Device;

constexpr char kFile[] = "registry.conf";

int32_t Read(const char* key, const char* name) {
  int32_t value = -99;
  EXPECT_EQ(ReadRegistryInteger(key, name, value), 0);
  return value;
}

TEST(RegistryTest, WritingChangesOneLineAndKeepsTheOthers) {
  EXPECT_EQ(Read("/A", "x"), 0);
  Device().Write(kFile, "/B/A/x=1\n/A/xy=2\n/A/x=3\n# no line end");
  EXPECT_EQ(Read("/A", "x"), 3);
  EXPECT_EQ(WriteRegistryInteger("/A", "x", -40), 0);
  EXPECT_EQ(WriteRegistryInteger("/C", "x", 5), 0);
  EXPECT_EQ(Device().Read(kFile), "/B/A/x=1\n/A/xy=2\n/A/x=-40\n# no line end\n/C/x=5\n");
  EXPECT_EQ(Read("/A", "x"), -40);
}

TEST(RegistryTest, AValueThatIsNoIntegerIsLeftAlone) {
  for (const std::string value : {"often", "12x", "", "2147483648"}) {
    Device().Write(kFile, "/A/x=" + value);
    RegistryType type = RegistryType::kInteger;
    EXPECT_EQ(GetRegistryType("/A", "x", type), 0);
    EXPECT_EQ(type, RegistryType::kText);
    int32_t number = 0;
    EXPECT_EQ(ReadRegistryInteger("/A", "x", number), kErrInvalidArgument);
    EXPECT_EQ(WriteRegistryInteger("/A", "x", 1), kErrInvalidArgument);
    EXPECT_EQ(Device().Read(kFile), "/A/x=" + value);
  }
}

TEST(RegistryTest, AFullFileIsNeverCut) {
  for (const size_t size : {4094, 5000}) {
    Device().Write(kFile, std::string(size, '#'));
    EXPECT_EQ(WriteRegistryInteger("/A", "x", 1), kErrNoSpace);
    EXPECT_EQ(Device().Read(kFile).size(), size);
  }
}

TEST(RegistryTest, WritersAtTheSameTimeLoseNothing) {
  const std::vector<const char*> names = {"a", "b", "c", "d"};
  {
    std::vector<std::jthread> writers;
    for (const char* name : names) {
      writers.emplace_back([name] {
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(WriteRegistryInteger("/A", name, i), 0);
      });
    }
  }
  for (const char* name : names) EXPECT_EQ(Read("/A", name), 5);
}

}  // namespace
}  // namespace orv::platform
