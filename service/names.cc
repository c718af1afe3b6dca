#include "service/names.h"

#include <algorithm>
#include <climits>

#include "oyl/text/ascii.h"
#include "service/failure.h"

namespace orv::service {
namespace {

constexpr size_t kMaxUidLength = 70;
constexpr std::string_view kMessageExtension = ".eml";

}  // namespace

bool IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= NAME_MAX && !name.starts_with('.') &&
         std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || IsControl(c); });
}

bool IsUid(std::string_view uid) { return uid.size() <= kMaxUidLength && IsPlainName(uid); }

std::string CheckedUid(std::string_view uid) {
  if (!IsUid(uid)) throw Failure("\"" + std::string(uid) + "\" cannot be a UID");
  return std::string(uid);
}

std::string CheckedFolderName(std::string_view name) {
  if (!IsPlainName(name)) throw Failure("\"" + std::string(name) + "\" cannot name a folder");
  return std::string(oyl::EqualsIgnoringCase(name, kInbox) ? kInbox : name);
}

std::string MessageFileName(std::string_view stem) {
  return std::string(stem).append(kMessageExtension);
}

std::optional<std::string_view> MessageFileStem(std::string_view file_name) {
  if (file_name.starts_with('.') || !file_name.ends_with(kMessageExtension)) return std::nullopt;
  file_name.remove_suffix(kMessageExtension.size());
  return file_name;
}

}  // namespace orv::service
