#include "service/storage/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/device_folder.h"
#include "service/failure.h"

namespace orv::service {
namespace {

using platform::Descriptor;

// One name will do: the service writes one file at a time, and the next write replaces what a kill
// left behind.
constexpr char kUnfinishedFile[] = ".unfinished";

// A named pipe in a file's place must not hold the service up.
Descriptor OpenAt(const Descriptor& folder, const char* name, int flags) {
  return Descriptor(
      openat(folder.get(), name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
}

bool WriteAll(const Descriptor& file, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(file.get(), contents.data(), contents.size()));
    if (written < 0) return false;
    contents.remove_prefix(written);
  }
  return true;
}

}  // namespace

Directory Directory::DeviceRoot() {
  Descriptor root;
  if (platform::OpenDeviceFolder("", false, root) != 0) {
    throw Failure("the device folder cannot be opened");
  }
  return {std::move(root), ""};
}

std::optional<Directory> Directory::Find(const std::string& name) const {
  Descriptor child = OpenAt(descriptor_, name.c_str(), O_RDONLY | O_DIRECTORY);
  if (child) return Directory(std::move(child), PathOf(name) + "/");
  if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return std::nullopt;
  Fail(name);
}

Directory Directory::Make(std::string_view relative) const {
  const size_t slash = relative.find('/');
  const std::string name(relative.substr(0, slash));
  if (mkdirat(descriptor_.get(), name.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail(name);
  std::optional<Directory> child = Find(name);
  if (!child) throw Failure(PathOf(name) + ": not a directory");
  if (slash == std::string_view::npos) return std::move(*child);
  return child->Make(relative.substr(slash + 1));
}

std::vector<std::string> Directory::Entries() const {
  Descriptor own = OpenAt(descriptor_, ".", O_RDONLY | O_DIRECTORY);
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(own ? fdopendir(own.get()) : nullptr, closedir);
  if (!stream) Fail("");
  static_cast<void>(own.Release());

  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  if (errno != 0) Fail("");
  return names;
}

bool Directory::Has(const std::string& name) const {
  struct stat status {};
  if (fstatat(descriptor_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return true;
  if (errno != ENOENT) Fail(name);
  return false;
}

std::string Directory::Read(const std::string& name, size_t max_size) const {
  const Descriptor file = OpenAt(descriptor_, name.c_str(), O_RDONLY);
  struct stat status {};
  if (!file || fstat(file.get(), &status) != 0) Fail(name);
  if (!S_ISREG(status.st_mode)) throw Failure(PathOf(name) + ": not a regular file");
  if (static_cast<size_t>(status.st_size) > max_size) {
    throw Failure(PathOf(name) + ": too large");
  }

  std::string contents(status.st_size, '\0');
  for (size_t done = 0; done < contents.size();) {
    const ssize_t got =
        TEMP_FAILURE_RETRY(read(file.get(), &contents[done], contents.size() - done));
    if (got < 0) Fail(name);
    if (got == 0) throw Failure(PathOf(name) + ": changed while it was read");
    done += got;
  }
  return contents;
}

void Directory::Write(const std::string& name, std::string_view contents, bool durable) const {
  const int folder = descriptor_.get();
  const Descriptor file = OpenAt(descriptor_, kUnfinishedFile, O_WRONLY | O_CREAT | O_TRUNC);
  const bool written = file && WriteAll(file, contents) && (!durable || fsync(file.get()) == 0) &&
                       renameat(folder, kUnfinishedFile, folder, name.c_str()) == 0 &&
                       (!durable || fsync(folder) == 0);
  if (!written) Fail(name);
}

void Directory::Rename(const std::string& from, const std::string& to) const {
  const int folder = descriptor_.get();
  if (Has(to)) throw Failure(PathOf(to) + ": exists already");
  if (renameat(folder, from.c_str(), folder, to.c_str()) != 0) Fail(from);
}

void Directory::Remove(const std::string& name) const {
  if (unlinkat(descriptor_.get(), name.c_str(), 0) == 0 || errno == ENOENT) return;
  if (errno != EISDIR) Fail(name);
  if (const std::optional<Directory> child = Find(name)) {
    for (const std::string& entry : child->Entries()) child->Remove(entry);
  }
  if (unlinkat(descriptor_.get(), name.c_str(), AT_REMOVEDIR) != 0) Fail(name);
}

void Directory::Fail(std::string_view name) const {
  const char* reason = std::strerror(errno);
  throw Failure(PathOf(name) + ": " + reason);
}

}  // namespace orv::service
