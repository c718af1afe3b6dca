#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/storage/database.h"

namespace orv::service {

struct Folder {
  int64_t id = 0;
  std::string account;  // Empty for the network-messages account.
  std::string name;
};

// The table Folder of one database.
class FolderTable {
 public:
  explicit FolderTable(Database& database) : database_(database) {}

  std::optional<Folder> Find(const std::string& account, const std::string& name);
  // Throws for a folder that is not there.
  Folder Get(const std::string& account, const std::string& name);
  std::vector<std::string> Names(const std::string& account);

  void Add(const std::string& account, const std::string& name);
  void Rename(const Folder& folder, const std::string& name);
  void Remove(const Folder& folder);
  void SetLastUpdate(const Folder& folder, int64_t tick);

 private:
  Database& database_;
};

}  // namespace orv::service
