#include "mail_manager/managers/message_files.h"

#include <cstring>
#include <utility>

#include "mail_manager/diagnostics.h"
#include "mail_manager/resources.h"
#include "oyl/text/text_builder.h"
#include "platform/files.h"

namespace orv::mail_manager {
namespace {

constexpr uint32_t kOwnerReadMode = 0400;

bool LeavesFolder(std::string_view name) { return name == ".." || name.find('/') != name.npos; }

MsgsResult Finish(oyl::TextBuilder& text, oyl::OylString& path) {
  return text.Finish(path) ? MsgsResult::kSuccess : MsgsResult::kNoMemory;
}

int32_t OpenForReading(const oyl::OylString& path, platform::File& file) {
  return file.Open(path.c_str(), platform::kOpenRead, kOwnerReadMode);
}

}  // namespace

MsgsResult CachedFilePath(std::string_view account, std::string_view folder_id,
                          std::string_view uid, std::string_view extension, oyl::OylString& path) {
  if (LeavesFolder(account) || LeavesFolder(folder_id) || LeavesFolder(uid)) {
    return MsgsResult::kNotFound;
  }
  oyl::TextBuilder text;
  return Finish(
      text << kCacheFolder << '/' << account << '/' << folder_id << '-' << uid << extension, path);
}

MsgsResult NetworkFilePath(std::string_view uid, std::string_view extension, oyl::OylString& path) {
  if (LeavesFolder(uid)) return MsgsResult::kNotFound;
  oyl::TextBuilder text;
  return Finish(text << AppDataPath() << '/' << uid << extension, path);
}

bool fileExists(const oyl::OylString& path) {
  platform::File file;
  return OpenForReading(path, file) == 0;
}

MsgsResult readFileContents(const oyl::OylString& path, oyl::OylString& contents) {
  contents.Clear();
  platform::File file;
  if (const int32_t error = OpenForReading(path, file); error != 0) {
    ORV_MSGS_ERROR("file [%s] not found.(fd=%d)", path.c_str(), error);
    return MsgsResult::kNotFound;
  }
  // The size of the file that is open: the service may put another in its place meanwhile.
  const int64_t size = file.Seek(0, platform::SeekOrigin::kEnd);
  if (size < 0) {
    ORV_MSGS_ERROR("File [%s] was inaccessible.", path.c_str());
    return MsgsResult::kReadFailed;
  }
  oyl::OylString text;
  if (!text.Resize(size)) return MsgsResult::kReadFailed;
  if (const int64_t count = file.ReadAt(text.data(), text.size(), 0); count != size) {
    ORV_MSGS_ERROR("File [%s] read error.(ret=%d)", path.c_str(), static_cast<int>(count));
    return MsgsResult::kReadFailed;
  }
  text.Erase(std::strlen(text.c_str()), text.npos);
  contents = std::move(text);
  return MsgsResult::kSuccess;
}

}  // namespace orv::mail_manager
