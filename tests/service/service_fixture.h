#pragma once

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/server_messages.h"
#include "service/wire_client.h"
#include "support/service_process.h"

namespace orv::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The real service on a device that is signed in and online, and a client that holds the account.
class ServiceTest : public testing::Test {
 protected:
  ServiceTest() {
    Device().SignIn();
    std::filesystem::create_directories(Device().Path("server/INBOX"));
    Start();
  }

  void Start() {
    service_.emplace(Device().Path("service.log"));
    client_.emplace();
    EXPECT_EQ(client_->Open(), wire::kResultOk);
  }

  void TearDown() override {
    if (service_->pid() != 0) {
      EXPECT_TRUE(service_->Stop()) << Log();
    }
  }

  static std::string Log() { return Device().Read("service.log"); }

  // The rows that stock SQLite finds in messages.db, each with its fields joined by "|".
  static std::vector<std::string> Rows(const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(Device().Path("appdata/messages.db").c_str(), &handle, SQLITE_OPEN_READONLY,
                    nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(handle, sqlite3_close);
    const auto add = [](void* rows, int count, char** fields, char**) {
      std::string row = fields[0];
      for (int i = 1; i < count; ++i) row.append("|").append(fields[i]);
      static_cast<std::vector<std::string>*>(rows)->push_back(row);
      return 0;
    };
    std::vector<std::string> rows;
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), add, &rows, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    return rows;
  }

  static std::vector<std::string> StoredUids() { return Rows("SELECT UID FROM Mail ORDER BY UID"); }

  // The names of a folder's files that end in `extension`, sorted and without it.
  static std::vector<std::string> Files(const std::string& folder,
                                        const std::string& extension = ".eml") {
    std::vector<std::string> stems;
    for (const auto& entry : std::filesystem::directory_iterator(Device().Path(folder))) {
      if (entry.path().extension() == extension) stems.push_back(entry.path().stem());
    }
    std::sort(stems.begin(), stems.end());
    return stems;
  }

  std::optional<ServiceProcess> service_;
  std::optional<WireClient> client_;
};

}  // namespace orv::test
