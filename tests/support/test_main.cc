#include <gmock/gmock.h>

#include <optional>

#include "support/temp_device.h"

namespace {

// Gives each test a device folder of its own, from before its fixture is built until after that
// is destroyed.
class DevicePerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { device_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { device_.reset(); }

  std::optional<orv::test::TempDevice> device_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new DevicePerTest);
  return RUN_ALL_TESTS();
}
