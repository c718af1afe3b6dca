/*
 * Lets tests of the message store write searches briefly and compare the results as strings. A
 * Request becomes a searchInfo through Record(), which copies its conditions with Fill().
 * StoreTest hands that record to the store under handle_, and RowsAfter() turns the outcome into
 * one line of text. Select, Search and Result work through handle_, so they belong between Start()
 * and Stop(), which SetUp and TearDown call.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mail_manager/csv.h"
#include "mail_manager/msg_search.h"
#include "support/database.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/temp_device.h"

namespace orv::mail_manager {

inline constexpr int kInbox = 1;

struct Term {
  std::string column;
  Operator op;
  std::string value;
};
using Terms = std::vector<std::vector<Term>>;

// Terms keep their place: {{a, b}, {c}} fills groups[0][0], groups[0][1] and groups[1][0], and the
// other slots stay as they were. The terms must fit the dimensions of ConditionGroups.
inline void Fill(ConditionGroups& groups, const Terms& terms) {
  for (size_t group = 0; group < terms.size(); ++group) {
    for (size_t i = 0; i < terms[group].size(); ++i) {
      groups[group][i].column.AssignCut(terms[group][i].column);
      groups[group][i].op = terms[group][i].op;
      groups[group][i].value.AssignCut(terms[group][i].value);
    }
  }
}

// A searchInfo, in a form that is short to write.
struct Request {
  std::vector<std::string> select = {"UID"};
  Terms where = {};
  std::vector<std::pair<std::string, SortOrder>> sort = {};
  int32_t limit = 0;
  int32_t offset = 0;
  Table table = Table::kMail;
  MsgsFunction function = MsgsFunction::kConnection;
  std::string account = "";

  std::unique_ptr<searchInfo> Record() const {
    auto info = std::make_unique<searchInfo>();
    info->account.AssignCut(account);
    for (size_t i = 0; i < select.size(); ++i) info->select[i].AssignCut(select[i]);
    Fill(info->conditions, where);
    for (size_t i = 0; i < sort.size(); ++i) {
      info->sort[i].column.AssignCut(sort[i].first);
      info->sort[i].order = sort[i].second;
    }
    info->limit = limit;
    info->offset = offset;
    info->table = table;
    info->function = function;
    return info;
  }
};

// A started store with a connection to the network messages, whose INBOX is empty and not selected.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    faults_.ShortenDelays(1000);
    test::Device().SignIn();
    db_.AddFolder(kInbox, "INBOX");
    ASSERT_TRUE(Start());
  }
  void TearDown() override { Stop(); }

  // Judges by handle_ alone, which a failed initialize leaves as it was: null in a new fixture or
  // after Stop().
  bool Start(platform::IpcClient* client = nullptr) {
    if (orvMsgsInitialize(client)) handle_ = orvMsgsConnect(MsgsFunction::kVunMail);
    return handle_ != nullptr;
  }
  void Stop() {
    // The handle is cleared as it is given up, so a TearDown after a test's own Stop() passes null
    // and not the old handle.
    orvMsgsDisconnect(std::exchange(handle_, nullptr));
    orvMsgsFinalize();
  }

  MsgsResult Select(const std::string& folder, MsgsFunction function = MsgsFunction::kConnection,
                    const std::string& account = "", const std::string& password = "") {
    sfInfo info = {};
    info.account.AssignCut(account);
    info.folderName.AssignCut(folder);
    info.password.AssignCut(password);
    info.function = function;
    return orvMsgsSelectFolder(handle_, &info);
  }

  MsgsResult Search(const Request& request) {
    // The temporary record lives until this statement ends, so the pointer holds for the length of
    // the call.
    return orvMsgsSearchDb(handle_, request.Record().get());
  }

  std::string Result() const { return std::string(oyl::ViewOf(orvMsgsGetResult(handle_))); }

  // The rows of the result with a blank between them, or "failed".
  std::string RowsAfter(MsgsResult result) const {
    if (result != MsgsResult::kSuccess) return "failed";
    std::string rows = FirstCsvRow(orvMsgsGetResult(handle_));
    for (size_t end; (end = rows.find("\r\n")) != rows.npos;) rows.replace(end, 2, " ");
    return rows;
  }
  std::string Find(const Request& request) { return RowsAfter(Search(request)); }

  // Members go in reverse order, so the faults outlast the runtime and the database.
  test::Faults faults_;
  test::ScopedRuntime runtime_{InitAccessTimeThreadTable};
  test::Database db_;
  MsgsHandle handle_ = nullptr;
};

}  // namespace orv::mail_manager
