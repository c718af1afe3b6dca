// The store's queries on 100,000 messages, each on a new connection, against stock SQLite.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "mail_manager/msg_search.h"
#include "mail_manager/resources.h"
#include "mail_manager/sqlite_wrapper.h"
#include "support/comparison.h"
#include "support/database.h"
#include "support/entry_statement.h"
#include "support/scoped_runtime.h"
#include "support/stock_sqlite.h"
#include "support/temp_device.h"

namespace orv::bench {
namespace {

using namespace mail_manager;

constexpr int kMessages = 100'000;
constexpr int kPageRows = 50;
constexpr double kMaxRatio = 1.25;

const std::string kSummary =
    "SELECT UID,DateTime,FromEnc,Subject,ToEnc,CcEnc,Seen,Deleted,Flags,Preview,Attach,Size,"
    "X_GrpMsg_MessageKind,X_GrpMsg_TitleID,X_GrpMsg_ZQCommunicationID,X_GrpMsg_TitleName,"
    "X_GrpMsg_ExpiredDate,GroupId,replace(IconPath,'mail/','appdata0:'),X_GrpMsg_Envelope";

Statement Page(const std::string& column, int offset) {
  return OfEntries(kSummary, "ORDER BY " + column + " DESC,ROWID ASC limit " +
                                 std::to_string(kPageRows) + " offset " + std::to_string(offset));
}

Rows QueryStore(const Statement& statement) {
  std::vector<oyl::OylString> binds(statement.binds.size());
  bool ok = true;
  for (size_t i = 0; i < binds.size(); ++i) ok = ok && binds[i].Assign(statement.binds[i]);
  SqliteWrapper wrapper;
  Rows rows;
  if (!ok || !wrapper.open(getDbPath(MsgsFunction::kVunMail)) ||
      !wrapper.executeQuery(statement.sql, binds, Escape::kCsv, rows) || rows.count == 0) {
    throw std::runtime_error("the store failed on " + statement.sql);
  }
  return rows;
}

void CompareSpeed(const std::string& name, const Statement& statement) {
  const StockSqlite stock;
  const std::string path = test::Device().Path(test::kMessagesDb);
  const auto query_stock = [&] { return stock.Query(path, statement.sql, statement.binds); };
  if (QueryStore(statement).text != query_stock()) throw std::runtime_error(name + " differs");
  Compare(
      "store: " + name,
      [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(QueryStore(statement));
      },
      "stock SQLite",
      [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(query_stock());
      },
      kMaxRatio);
}

void ReportHeapPeakOfPages(const std::string& name, const std::string& column) {
  test::TakeHeapPeak();
  for (const int offset : {0, kMessages / 100, kMessages / 2, kMessages - kPageRows}) {
    QueryStore(Page(column, offset));
  }
  ReportHeapPeak("store: heap peak, " + name);
}

}  // namespace

void RunBenchmarks() {
  test::Database().AddMessages(1, kMessages);
  const test::ScopedRuntime runtime{InitAccessTimeThreadTable};
  if (!orvMsgsInitialize(nullptr)) throw std::runtime_error("the store did not start");

  CompareSpeed("first page of 50", Page("DateTime", 0));
  CompareSpeed("count", EntryCount());
  CompareSpeed("lookup by UID",
               {kSummary + " FROM Mail WHERE (Deleted = ?) AND (UID = ?) AND (FolderID = ?) "
                           "ORDER BY RecvDate DESC,ROWID ASC limit 1",
                {"0", "54321", "1"}});
  ReportHeapPeakOfPages("pages by date", "DateTime");
  ReportHeapPeakOfPages("pages by subject (sorted)", "Subject");
  orvMsgsFinalize();
}

}  // namespace orv::bench
