// The exports against the real service. The yardstick is the waits that the design imposes.

#include <chrono>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "orv/zq_message.h"
#include "service/server_messages.h"
#include "support/comparison.h"
#include "support/entry_statement.h"
#include "support/service_process.h"
#include "support/stock_sqlite.h"

namespace orv::bench {
namespace {

// One pump period until a job is started, and one until it is reported.
constexpr double kPumpWaits = 2 * 0.017;
// The store keeps one access-time report apart from the next.
constexpr double kReportWait = 0.2;
constexpr double kMaxRatioToWaits = 1.1;
constexpr double kMaxRatioToSqlite = 1.25;
constexpr double kMaxIdlePercent = 0.5;
constexpr int kCalls = 21;

constexpr char kAttachmentId[] = "attachment";

void Check(bool holds) {
  if (!holds) throw std::runtime_error("a call did not give what it should");
}

// `call` is given the id of another message each time, so that reading and flagging have to write.
double MedianSeconds(const std::function<void(const char* id)>& call) {
  std::vector<double> times;
  for (int uid = 1; uid <= kCalls; ++uid) {
    times.push_back(Seconds([&] { call(std::to_string(uid).c_str()); }));
  }
  return Median(times);
}

// A started and initialised module whose inbox holds `size` messages.
class Inbox {
 public:
  explicit Inbox(uint32_t size) : size_(size), label_("module, " + std::to_string(size) + ": ") {
    device_.SignIn();
    test::DeliverMany(static_cast<int>(size) - 1);
    test::Deliver(kAttachmentId, std::string("To: ") + test::kUserAddress +
                                     "\r\nContent-Type: application/octet-stream\r\n\r\n" + data_);
    module_start();
    Check(orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7) == 0 && orvZqMessageSyncMessage() == 0);
  }
  ~Inbox() { module_stop(); }

  void MeasureCountAgainstWaits() const { AgainstWaits("count", CountSeconds(), kPumpWaits); }

  void MeasureCountAgainstSqlite() const {
    const StockSqlite stock;
    const double stock_seconds = MedianSeconds([&](const char*) {
      for (const Statement& count : {EntryCount(), EntryCount({"Seen = ?", {"0"}})}) {
        Check(stock.Query(device_.Path("appdata/messages.db"), count.sql, count.binds) ==
              std::to_string(size_));
      }
    });
    Report(label_ + "count, beyond the waits", CountSeconds() - kPumpWaits,
           "stock SQLite, both counts", stock_seconds, Unit::kSeconds, kMaxRatioToSqlite);
  }

  // After the counts, which it changes.
  void MeasureOtherCalls() const {
    OrvZqMessageEntry entries[ORV_ZQ_MESSAGE_MAX_ENTRIES];
    std::string buffer(2 * data_.size(), '\0');
    uint32_t size = 0;
    const auto list = [&](const char*) {
      Check(orvZqMessageGetEntries(0, std::size(entries), entries, &size) == 0 &&
            size == std::size(entries));
    };
    const auto read = [&](const char* id) {
      Check(orvZqMessageGetMessage(id, buffer.data(), buffer.size(), &size) == 0 &&
            buffer.substr(0, size) == std::string("Text ") + id);
    };
    const auto read_data = [&](const char*) {
      Check(orvZqMessageGetAttachedData(kAttachmentId, buffer.data(), buffer.size(), &size) == 0 &&
            size == data_.size());
    };
    const auto flag = [](const char* id) { Check(orvZqMessageSetMessageFlag(id) == 0); };

    AgainstWaits("first page of 50", MedianSeconds(list), kPumpWaits + kReportWait);
    AgainstWaits("read", MedianSeconds(read), kPumpWaits + kReportWait);
    AgainstWaits("attached data of 64 KiB", MedianSeconds(read_data), kPumpWaits);
    AgainstWaits("flag", MedianSeconds(flag), kPumpWaits);
    ReportHeapPeak(label_ + "heap peak, sync included");
  }

 private:
  double CountSeconds() const {
    return MedianSeconds([this](const char*) {
      uint32_t total = 0;
      uint32_t unseen = 0;
      Check(orvZqMessageGetEntryCount(&total, &unseen) == 0 && total == size_ && unseen == size_);
    });
  }

  void AgainstWaits(const std::string& name, double seconds, double waits) const {
    Report(label_ + name, seconds, "the design's waits", waits, Unit::kSeconds, kMaxRatioToWaits);
  }

  const uint32_t size_;
  const std::string label_;
  const std::string data_ = std::string(64 << 10, 'd');
  const test::TempDevice device_;
  const test::ServiceProcess service_;
};

void MeasureIdleLoad() {
  const std::clock_t before = std::clock();
  const double seconds = Seconds([] { std::this_thread::sleep_for(std::chrono::seconds(5)); });
  const double busy_seconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
  Report("module: share of a core when idle", 100 * busy_seconds / seconds, "the limit",
         kMaxIdlePercent, Unit::kPercent, 1);
}

}  // namespace

void RunBenchmarks() {
  {
    const Inbox inbox(1'000);
    inbox.MeasureCountAgainstWaits();
    inbox.MeasureOtherCalls();
    MeasureIdleLoad();
  }
  const Inbox inbox(100'000);
  inbox.MeasureCountAgainstSqlite();
  inbox.MeasureOtherCalls();
}

}  // namespace orv::bench
