#include "service/storage/folder_table.h"

#include "service/failure.h"

namespace orv::service {

std::optional<Folder> FolderTable::Find(const std::string& account, const std::string& name) {
  Rows rows = database_.Query("SELECT FolderID FROM Folder WHERE FolderName = ? AND Account = ?",
                              name, account);
  if (!rows.Next()) return std::nullopt;
  return Folder{rows.Integer(0), account, name};
}

Folder FolderTable::Get(const std::string& account, const std::string& name) {
  std::optional<Folder> folder = Find(account, name);
  if (!folder) throw Failure("there is no folder " + name);
  return std::move(*folder);
}

std::vector<std::string> FolderTable::Names(const std::string& account) {
  return database_.Query("SELECT FolderName FROM Folder WHERE Account = ?", account).Texts();
}

void FolderTable::Add(const std::string& account, const std::string& name) {
  database_.Run("INSERT INTO Folder (Account, FolderName) VALUES (?, ?)", account, name);
}

void FolderTable::Rename(const Folder& folder, const std::string& name) {
  database_.Run("UPDATE Folder SET FolderName = ? WHERE FolderID = ?", name, folder.id);
}

void FolderTable::Remove(const Folder& folder) {
  database_.Run("DELETE FROM Folder WHERE FolderID = ?", folder.id);
}

void FolderTable::SetLastUpdate(const Folder& folder, int64_t tick) {
  database_.Run("UPDATE Folder SET LastUpdate = ? WHERE FolderID = ?", tick, folder.id);
}

}  // namespace orv::service
