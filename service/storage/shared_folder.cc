/*
 * Reads, writes and removes files by device path. NamesOf() splits and checks the whole path
 * before a directory is touched, and the calls then walk down from the device root name by name.
 * On that walk FindParent() gives up at a missing folder, whereas WriteSharedFile() makes it.
 */
#include "service/storage/shared_folder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "service/names.h"
#include "service/split.h"
#include "service/storage/directory.h"
#include "service/wire.h"

namespace orv::service {
namespace {

// The names that lead from the device folder to the file.
std::vector<std::string> NamesOf(std::string_view path) {
  std::string relative(path);
  // Only the first colon becomes a separator, so "x:y/z" splits into x, y and z. A later one stays
  // in its name for IsPlainName() to judge.
  if (const size_t colon = relative.find(':'); colon != std::string::npos) relative[colon] = '/';
  std::vector<std::string> names = Split(relative, "/");
  if (!path.starts_with(std::string(wire::kSharedFolder) + "/") ||
      !std::all_of(names.begin(), names.end(), IsPlainName)) {
    throw Failure(std::string(path) + " is not inside " + wire::kSharedFolder);
  }
  return names;
}

std::optional<Directory> FindParent(const std::vector<std::string>& names) {
  std::optional<Directory> folder = Directory::DeviceRoot();
  // The last name is the file's own, so the walk stops one short of it.
  for (size_t i = 0; folder && i + 1 < names.size(); ++i) folder = folder->Find(names[i]);
  return folder;
}

}  // namespace

void CheckSharedPath(std::string_view path) { NamesOf(path); }

std::string ReadSharedFile(std::string_view path) {
  const std::vector<std::string> names = NamesOf(path);
  const std::optional<Directory> folder = FindParent(names);
  if (!folder) throw Failure(std::string(path) + ": no such folder");
  return folder->Read(names.back());
}

void WriteSharedFile(std::string_view path, std::string_view contents) {
  const std::vector<std::string> names = NamesOf(path);
  Directory folder = Directory::DeviceRoot();
  for (size_t i = 0; i + 1 < names.size(); ++i) folder = folder.Make(names[i]);
  folder.Write(names.back(), contents);
}

void RemoveSharedFile(std::string_view path) {
  const std::vector<std::string> names = NamesOf(path);
  // Without the folder there is no file to remove, so this is no failure, unlike in
  // ReadSharedFile().
  if (const auto folder = FindParent(names)) folder->Remove(names.back());
}

}  // namespace orv::service
