#include <unistd.h>

#include <string>
#include <vector>

#include "service/server_messages.h"
#include "service/wire_client.h"
#include "support/comparison.h"
#include "support/service_process.h"

namespace orv::bench {
namespace {

namespace wire = test::wire;

constexpr int kRounds = 5;
constexpr double kMaxGrowthPerTenfold = 12;
constexpr double kMaxIdleShare = 0.1;
constexpr double kBusyWaitSeconds = 0.5;

// A fresh device whose server holds `messages`, with a client that has yet to sync.
struct Site {
  explicit Site(int messages) {
    device.SignIn();
    test::DeliverMany(messages);
    sync();  // Writing the server's files out is no work of the service.
    client.Open();
  }

  double Sync() {
    return Seconds([&] { client.Sync(); });
  }

  test::TempDevice device;
  test::ServiceProcess service;
  test::WireClient client;
};

void FirstSyncIsLinear() {
  std::vector<double> small;
  std::vector<double> large;
  for (int round = 0; round < kRounds; ++round) {
    small.push_back(Site(1'000).Sync());
    large.push_back(Site(10'000).Sync());
  }
  Report("service: first sync of 10,000 messages", Median(large), "of 1,000", Median(small),
         Unit::kSeconds, kMaxGrowthPerTenfold);
}

// The store reports at most five pages a second, and the service writes every five seconds.
void NoteAccessTimes(test::WireClient& client, int messages) {
  constexpr int kPages = 25;
  constexpr int kRowsPerPage = 50;
  constexpr int kStride = 7'919;
  for (int page = 0; page < kPages; ++page) {
    std::string report = "FUNCTION VunMail\r\n";
    for (int row = page * kRowsPerPage; row < (page + 1) * kRowsPerPage; ++row) {
      report += "AT 1," + std::to_string(1 + row * kStride % messages) + "\r\n";
    }
    client.SendText(wire::Command::kAccessTimeReport, report);
  }
}

void ALargeInboxStaysQuick() {
  constexpr int kMessages = 100'000;
  Site site(kMessages);
  const double first = site.Sync();
  Report("service: idle sync of 100,000 messages", site.Sync(), "their first sync", first,
         Unit::kSeconds, kMaxIdleShare);
  NoteAccessTimes(site.client, kMessages);
  Report("service: writing 1,250 access times of 100,000", Seconds([&] { site.client.Close(); }),
         "one busy wait", kBusyWaitSeconds, Unit::kSeconds, /*max_ratio=*/1);
}

}  // namespace

void RunBenchmarks() {
  FirstSyncIsLinear();
  ALargeInboxStaysQuick();
}

}  // namespace orv::bench
